/*
 * Drives the training as a chain of short steps, each of which swaps the visible hint and puts one
 * of five texts in a shared dialogue box. The public triggers either act at once or queue a step
 * by name with invoke(), and TriggerMissionTutorialComplete() cancels queued steps before it opens
 * the fight. The steps build on each other: some change only the text and rely on an earlier one
 * having opened the box.
 */
#include "results/TutorialHandlerScript.h"

#include "mission/UIManagerScript.h"
#include "engine/animation/AnimationController.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(TutorialHandlerScript)

// Data keys: tutorialText (five texts, by step), tutorialDialogue, desTM, btnFire, lookAreaTutorial,
// joystickTutorial, fireTriggerer, weaponSwitcherTutorial, demoEnemy (its AnimationController has
// the boolean "isTrue"), SwitcherT, blocker, enemies.
void TutorialHandlerScript::reflect(ClassBuilder<TutorialHandlerScript>& c) {
    using T = TutorialHandlerScript;
    c.field("tutorialText", &T::tutorialText)
        .field("tutorialDialogue", &T::tutorialDialogue)
        .field("desTM", &T::desTM)
        .field("btnFire", &T::btnFire)
        .field("lookAreaTutorial", &T::lookAreaTutorial)
        .field("joystickTutorial", &T::joystickTutorial)
        .field("fireTriggerer", &T::fireTriggerer)
        .field("weaponSwitcherTutorial", &T::weaponSwitcherTutorial)
        .field("demoEnemy", &T::demoEnemy)
        .field("SwitcherT", &T::SwitcherT)
        .field("blocker", &T::blocker)
        .field("enemies", &T::enemies);
    // The invoke() and cancelInvoke() calls below use these exact strings, so a renamed step must
    // be changed here and at each of those calls.
    c.op("TriggerLookAreaWithDelay", &T::TriggerLookAreaWithDelay)
        .op("TriggerJoyStickTutorialWithDelay", &T::TriggerJoyStickTutorialWithDelay)
        .op("TriggerFireTutorial", &T::TriggerFireTutorial)
        .op("TriggerWeaponSwitcherTutorial", &T::TriggerWeaponSwitcherTutorial)
        .op("TriggerMissionTutorialComplete", &T::TriggerMissionTutorialComplete)
        .op("TriggerLookAreaT", &T::TriggerLookAreaT)
        .op("TriggerJoyStickTutorial", &T::TriggerJoyStickTutorial)
        .op("DisablingAnimDemoEnemy", &T::DisablingAnimDemoEnemy)
        .op("DisableEnemyDemo", &T::DisableEnemyDemo)
        .op("TriggerSwitchTutorialWithDelay", &T::TriggerSwitchTutorialWithDelay)
        .op("AutoDisableDes", &T::AutoDisableDes);
}

// Starts the training with the player's UI and the fire buttons off; TriggerFireTutorial() is the
// first step to bring the buttons back.
void TutorialHandlerScript::onFirstFrame() {
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get())
        ui->ToSetPlayerUI(false);
    else
        logError(describe() + ": no live UIManagerScript; the player's controls stay as they are");
    setFireButtons(false);
}

void TutorialHandlerScript::TriggerLookAreaWithDelay() { invoke("TriggerLookAreaT", kLookAreaDelay); }

void TutorialHandlerScript::TriggerJoyStickTutorialWithDelay() { invoke("TriggerJoyStickTutorial", kJoyStickDelay); }

void TutorialHandlerScript::TriggerLookAreaT() {
    setActive(tutorialDialogue, true);
    showText(0);
    setActive(lookAreaTutorial, true);
}

// Swaps the look hint for the joystick hint without opening the dialogue box, which
// TriggerLookAreaT() has done before it in the normal order. fireTriggerer comes on only here,
// after the movement step has begun.
void TutorialHandlerScript::TriggerJoyStickTutorial() {
    setActive(lookAreaTutorial, false);
    setActive(joystickTutorial, true);
    showText(1);
    setActive(fireTriggerer, true);
}

void TutorialHandlerScript::TriggerFireTutorial() {
    showText(2);
    setFireButtons(true);
}

// Both delays count from this call: the demo enemy's flag is cleared at 3 s and the switch hint
// appears at 5 s. The enemy itself goes at 3 + 2 = 5 s, about when the hint shows.
void TutorialHandlerScript::TriggerWeaponSwitcherTutorial() {
    invoke("DisablingAnimDemoEnemy", kDemoAnimDelay);
    invoke("TriggerSwitchTutorialWithDelay", kSwitchDelay);
}

void TutorialHandlerScript::DisablingAnimDemoEnemy() {
    AnimationController* anim = demoEnemy ? demoEnemy->getComponentInChildren<AnimationController>(true) : nullptr;
    if (anim)
        anim->setBool("isTrue", false);
    else
        logError(describe() + ": demoEnemy has no AnimationController; \"isTrue\" is not cleared");
    // Queued even when no animator was found, so the demo enemy still leaves the scene.
    invoke("DisableEnemyDemo", kDemoDisableDelay);
}

void TutorialHandlerScript::DisableEnemyDemo() { setActive(demoEnemy, false); }

void TutorialHandlerScript::TriggerSwitchTutorialWithDelay() {
    setFireButtons(false);
    logInfo("Swicher T Triggered!");
    setActive(tutorialDialogue, true);
    showText(3);
    setActive(weaponSwitcherTutorial, true);
}

void TutorialHandlerScript::TriggerMissionTutorialComplete() {
    // A step still waiting would hide the fire buttons or bring back a hint after the training is
    // over, and nothing would show them again.
    cancelInvoke("TriggerSwitchTutorialWithDelay");
    // These two steps can still be waiting if the player gets ahead of the texts. The demo enemy's
    // two calls are not cancelled, so its removal stays queued.
    cancelInvoke("TriggerLookAreaT");
    cancelInvoke("TriggerJoyStickTutorial");
    setFireButtons(true);
    setActive(SwitcherT, false);
    setActive(tutorialDialogue, true);
    showText(4);
    invoke("AutoDisableDes", kCompleteDialogueDelay);
    // The way opens and the enemies come on at once, while the closing text stays up for another 5
    // s.
    setActive(blocker, false);
    setActive(enemies, true);
}

// Last step of the training: the box is hidden first because it is a separate reference, then the
// handler's own object goes off.
void TutorialHandlerScript::AutoDisableDes() {
    setActive(tutorialDialogue, false);
    gameObject().setActive(false);
}

void TutorialHandlerScript::showText(int index) {
    // The cast turns a negative index into a huge one, so a single comparison covers both ends.
    // With three texts, index 3 is logged and the label keeps what it showed.
    if (size_t(index) >= tutorialText.size()) {
        logError(describe() + ": tutorialText has no entry " + std::to_string(index) + "; the dialogue keeps its text");
        return;
    }
    if (desTM)
        desTM->text = tutorialText[size_t(index)];
    else
        logError(describe() + ": desTM is not set; step text " + std::to_string(index) + " is not shown");
}

void TutorialHandlerScript::setFireButtons(bool active) const {
    for (const Ref<SceneObject>& b : btnFire) setActive(b, active);
}

// Unset references are skipped without a log, so a scene that leaves out a hint still runs the
// rest of the step.
void TutorialHandlerScript::setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace fps
