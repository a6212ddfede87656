/*
 * Runs the fire-step zone once: the first entry latches isOnce, hides the marker, calls the
 * handler's TriggerFireTutorial() and turns on the board's animator. The joystick hint and, after
 * kDialogueDelay, the dialogue box are reached through the handler's own references, so without
 * tHandler neither of them is closed here.
 */
#include "results/TriggeringFireTutorial.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(TriggeringFireTutorial)

// Data keys: isOnce (false), effect, fireBoardAnimator, tHandler.
void TriggeringFireTutorial::reflect(ClassBuilder<TriggeringFireTutorial>& c) {
    using F = TriggeringFireTutorial;
    c.field("isOnce", &F::isOnce)
        .field("effect", &F::effect)
        .field("fireBoardAnimator", &F::fireBoardAnimator)
        .field("tHandler", &F::tHandler);
    c.op("DisableDesDialogue", &F::DisableDesDialogue);
}

void TriggeringFireTutorial::onZoneEnter(SceneObject& /*other*/) {
    // Latched before any other work, so further colliders entering the zone cannot restart the
    // step or queue a second close.
    if (isOnce) return;
    isOnce = true;
    if (effect) effect->setActive(false);
    if (tHandler)
        tHandler->TriggerFireTutorial();
    else
        logError(describe() + ": tHandler is not set; the fire step cannot start");
    if (fireBoardAnimator) fireBoardAnimator->setEnabled(true);
    if (tHandler && tHandler->joystickTutorial) tHandler->joystickTutorial->setActive(false);
    invoke("DisableDesDialogue", kDialogueDelay);
}

void TriggeringFireTutorial::DisableDesDialogue() {
    if (tHandler && tHandler->tutorialDialogue) tHandler->tutorialDialogue->setActive(false);
}

}  // namespace fps
