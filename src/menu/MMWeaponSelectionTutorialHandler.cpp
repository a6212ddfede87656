/*
 * Turns the weapon screen into a one-button step while the saved MMTutorial key reads 0 and the
 * live MMTutorial stands at sceneID 0. ChangeSceneIDFOrTutorial then moves sceneID to 1, after
 * which a further activation leaves the buttons as they are.
 */
#include "menu/MMWeaponSelectionTutorialHandler.h"

#include "menu/MMTutorial.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMWeaponSelectionTutorialHandler)

// Data keys: btnNext (the tutorial's forward button), btnBack, btnPlay (the screen's usual back and
// forward buttons).
void MMWeaponSelectionTutorialHandler::reflect(ClassBuilder<MMWeaponSelectionTutorialHandler>& c) {
    c.field("btnNext", &MMWeaponSelectionTutorialHandler::btnNext)
        .field("btnBack", &MMWeaponSelectionTutorialHandler::btnBack)
        .field("btnPlay", &MMWeaponSelectionTutorialHandler::btnPlay)
        .op("ChangeSceneIDFOrTutorial", &MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial);
}

void MMWeaponSelectionTutorialHandler::onActivated() {
    if (store().getInt("MMTutorial") != 0) return;
    MMTutorial* tutorial = world().findLive<MMTutorial>();
    // Without a live MMTutorial the step is unknown, so the buttons keep the state they already
    // have.
    if (!tutorial || tutorial->sceneID != 0) return;
    if (btnNext) btnNext->setActive(true);
    if (btnBack) btnBack->setActive(false);
    if (btnPlay) btnPlay->setActive(false);
}

void MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial() {
    if (MMTutorial* tutorial = world().findLive<MMTutorial>()) tutorial->sceneID = 1;
}

}  // namespace fps
