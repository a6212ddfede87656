#include "teammatch/TDMPlayerSpawnHandler.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDMPlayerSpawnHandler)

// Data keys: timerText (label of the seconds left), defaultCountDownAmount (5), countDown (6).
void TDMPlayerSpawnHandler::reflect(ClassBuilder<TDMPlayerSpawnHandler>& c) {
    using M = TDMPlayerSpawnHandler;
    c.field("timerText", &M::timerText)
        .field("defaultCountDownAmount", &M::defaultCountDownAmount)
        .field("countDown", &M::countDown);
}

void TDMPlayerSpawnHandler::show() {
    if (timerText) timerText->text = std::to_string(countDown);
}

void TDMPlayerSpawnHandler::onActivated() {
    countDown = defaultCountDownAmount;
    show();
    running_.stop();
    running_ = startRoutine(CountDownRoutine());
}

// Real seconds: the count shows the same wait whatever the game's speed.
TimedRoutine TDMPlayerSpawnHandler::CountDownRoutine() {
    // The speed this overlay expects to find at the end: its own slow-down, or normal play.
    float own = 1.0f;
    while (countDown >= 1) {
        co_await waitReal(1.0);
        --countDown;
        show();
        if (countDown == 5 && time().timeScale == own) {
            time().timeScale = kSlowScale;
            own = kSlowScale;
        }
        if (countDown == 0) {
            // A result screen (0) or a pause set meanwhile keeps its speed.
            if (time().timeScale == own) time().timeScale = 1.0f;
            gameObject().setActive(false);
            co_return;
        }
    }
}

}  // namespace fps
