#include "teammatch/TDMTimeHandlerScript.h"

#include <cmath>
#include <cstdio>

#include "audio/SoundHandlerScript.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDMTimeHandlerScript)

// Data keys: timerText (the clock label; without it the clock does not run), time (600 s left),
// isfive, isFour, isThree, isTwo, isOne (the last ticks played), timesUp, TDMCompletaionScreen (the
// result screen, shown at time-up).
void TDMTimeHandlerScript::reflect(ClassBuilder<TDMTimeHandlerScript>& c) {
    using T = TDMTimeHandlerScript;
    c.field("timerText", &T::timerText)
        .field("time", &T::time)
        .field("isfive", &T::isfive)
        .field("isFour", &T::isFour)
        .field("isThree", &T::isThree)
        .field("isTwo", &T::isTwo)
        .field("isOne", &T::isOne)
        .field("timesUp", &T::timesUp)
        .field("TDMCompletaionScreen", &T::TDMCompletaionScreen);
    c.op("UpdateTimer", &T::UpdateTimer);
}

void TDMTimeHandlerScript::onFirstFrame() {
    if (!timerText) return;
    timerText->text = kFirstText;
    lastStepAt_ = world().time().time;
    invokeRepeating("UpdateTimer", 0.0, kStepSeconds);
}

std::string TDMTimeHandlerScript::clockText(double secondsLeft) {
    const int minutes = int(std::floor(secondsLeft / 60.0));
    const int seconds = int(std::floor(std::fmod(secondsLeft, 60.0)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void TDMTimeHandlerScript::UpdateTimer() {
    if (!timerText || timesUp) return;
    // The step is due every 0.01667 s of game time and runs at most once a frame: taking off the
    // game time since the previous step, not one frame's, keeps the clock right when frames come
    // faster than the step (at 144 fps it would run at 60/144 of its pace) or a step is skipped.
    const double now = world().time().time;
    time -= now - lastStepAt_;
    lastStepAt_ = now;
    if (time <= 0.0) {
        logInfo("timesUp ");
        timesUp = true;
        if (TDMCompletaionScreen) TDMCompletaionScreen->setActive(true);
        else logError(describe() + ": TDMCompletaionScreen is not set; the time is up but no result screen opens");
        return;
    }
    tickLastSeconds();
    timerText->text = clockText(time);
}

void TDMTimeHandlerScript::tickLastSeconds() {
    // One tick per step at most: the first threshold passed whose tick has not played yet.
    struct Threshold {
        double below;
        bool& played;
    };
    const Threshold thresholds[] = {{5, isfive}, {4, isFour}, {3, isThree}, {2, isTwo}, {1, isOne}};
    for (const Threshold& t : thresholds) {
        if (time < t.below && !t.played) {
            t.played = true;
            if (SoundHandlerScript* board = SoundHandlerScript::Insatnce.get()) board->TriggerTimerSFX();
            return;
        }
    }
}

}  // namespace fps
