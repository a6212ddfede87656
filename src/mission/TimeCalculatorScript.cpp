#include "mission/TimeCalculatorScript.h"

#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(TimeCalculatorScript)

// Data keys: timerText (the clock label), secondsCount, minuteCount, hourCount (all 0).
void TimeCalculatorScript::reflect(ClassBuilder<TimeCalculatorScript>& c) {
    c.field("timerText", &TimeCalculatorScript::timerText)
        .field("secondsCount", &TimeCalculatorScript::secondsCount)
        .field("minuteCount", &TimeCalculatorScript::minuteCount)
        .field("hourCount", &TimeCalculatorScript::hourCount);
}

void TimeCalculatorScript::onFrame() {
    secondsCount += time().deltaTime;
    // The label is written before the minute rolls over, so a completed minute reads "0 : 60" for
    // one frame; hours are counted but never shown.
    if (timerText) timerText->text = std::to_string(minuteCount) + " : " + std::to_string(int(secondsCount));
    if (secondsCount >= 60.0) {
        secondsCount = 0.0;
        minuteCount += 1;
    } else if (minuteCount >= 60) {
        minuteCount = 0;
        hourCount += 1;
    }
}

}  // namespace fps
