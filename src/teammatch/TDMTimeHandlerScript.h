#pragma once
// The team match's clock: counts the match length down in game time, ticks at 5, 4, 3, 2 and 1
// seconds left, and at 0 opens the result screen once. It stops with time itself when the result
// screen sets the time scale to 0.
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TDMTimeHandlerScript : public Component {
    FPS_COMPONENT(TDMTimeHandlerScript)
public:
    static constexpr double kStepSeconds = 0.01667;
    static constexpr const char* kFirstText = "Time Left: 20:00:000";

    Ref<Label> timerText;
    /// Seconds left. A double: a float loses a fraction of each 144 fps frame near 600 s, and the
    /// match ran seconds long.
    double time = 600.0;
    bool isfive = false;
    bool isFour = false;
    bool isThree = false;
    bool isTwo = false;
    bool isOne = false;
    bool timesUp = false;
    Ref<SceneObject> TDMCompletaionScreen;

    void onFirstFrame() override;

    void UpdateTimer();

    /// "MM:SS" of the time left, both parts rounded down.
    static std::string clockText(double secondsLeft);

private:
    void tickLastSeconds();

    /// Game time of the previous step: each step takes off the game time since then.
    double lastStepAt_ = 0.0;
};

}  // namespace fps
