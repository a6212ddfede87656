#pragma once
// The countdown shown while the dead player waits to come back: from defaultCountDownAmount down
// to 0 in real seconds, then it hides itself. From 5 down it runs the game at a thousandth of its
// speed (only reached with a start above 5), and at 0 it gives normal speed back. Both only while the
// time scale is still the one it left: a result screen or a pause that came meanwhile keeps its own.
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TDMPlayerSpawnHandler : public Component {
    FPS_COMPONENT(TDMPlayerSpawnHandler)
public:
    static constexpr float kSlowScale = 0.001f;

    Ref<Label> timerText;
    int defaultCountDownAmount = 5;
    int countDown = 6;

    void onActivated() override;

private:
    TimedRoutine CountDownRoutine();
    void show();
    RoutineHandle running_;
};

}  // namespace fps
