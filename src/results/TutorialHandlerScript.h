#pragma once
// The training mission's steps: look around, move, fire at the board, shoot the demo enemy and
// switch weapons in the shop, then fight. Each step shows a text in the dialogue box and one hint,
// and shows or hides the fire buttons; the waits between steps are delayed calls in scaled time, so
// a pause holds them. The handler ends by deactivating its own object; from then on nothing finds it
// live and the shop and the weapon kit stop calling it.
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TutorialHandlerScript : public Component {
    FPS_COMPONENT(TutorialHandlerScript)
public:
    // The waits between steps, scaled seconds.
    static constexpr double kLookAreaDelay = 12.0;
    static constexpr double kJoyStickDelay = 4.0;
    static constexpr double kDemoAnimDelay = 3.0;
    static constexpr double kDemoDisableDelay = 2.0;
    static constexpr double kSwitchDelay = 5.0;
    static constexpr double kCompleteDialogueDelay = 5.0;
    static constexpr int kTextCount = 5;

    std::vector<std::string> tutorialText;
    Ref<SceneObject> tutorialDialogue;
    Ref<Label> desTM;
    std::vector<Ref<SceneObject>> btnFire;
    Ref<SceneObject> lookAreaTutorial;
    Ref<SceneObject> joystickTutorial;
    Ref<SceneObject> fireTriggerer;
    Ref<SceneObject> weaponSwitcherTutorial;
    Ref<SceneObject> demoEnemy;
    Ref<SceneObject> SwitcherT;
    Ref<SceneObject> blocker;
    Ref<SceneObject> enemies;

    void onFirstFrame() override;

    // ---- started by the scene, the fire zone, the weapon kit and the shop ----
    void TriggerLookAreaWithDelay();
    void TriggerJoyStickTutorialWithDelay();
    void TriggerFireTutorial();
    void TriggerWeaponSwitcherTutorial();
    void TriggerMissionTutorialComplete();

    // ---- the delayed steps ----
    void TriggerLookAreaT();
    void TriggerJoyStickTutorial();
    void DisablingAnimDemoEnemy();
    void DisableEnemyDemo();
    void TriggerSwitchTutorialWithDelay();
    void AutoDisableDes();

private:
    void showText(int index);
    void setFireButtons(bool active) const;
    static void setActive(const Ref<SceneObject>& object, bool active);
};

}  // namespace fps
