#pragma once
// The mission clock: minutes and seconds of scaled play time on a label ("12 : 45"); the result
// screens copy its text.
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TimeCalculatorScript : public Component {
    FPS_COMPONENT(TimeCalculatorScript)
public:
    Ref<Label> timerText;
    /// Seconds of the current minute (double: a float sum of frame times drifts off the minute).
    double secondsCount = 0.0;
    int minuteCount = 0;
    int hourCount = 0;

    void onFrame() override;
};

}  // namespace fps
