#pragma once
// A fired tracer's lifetime: it destroys its own object after despawnTime seconds of game time.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TracerScript : public Component {
    FPS_COMPONENT(TracerScript)
public:
    float despawnTime = 0.0f;

    void onFirstFrame() override;

private:
    TimedRoutine Despawn();
};

}  // namespace fps
