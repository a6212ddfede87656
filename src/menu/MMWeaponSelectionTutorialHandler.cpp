#include "menu/MMWeaponSelectionTutorialHandler.h"

#include "menu/MMTutorial.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMWeaponSelectionTutorialHandler)

// Data keys: btnNext, btnBack (the weapon screen's forward and back buttons).
void MMWeaponSelectionTutorialHandler::reflect(ClassBuilder<MMWeaponSelectionTutorialHandler>& c) {
    c.field("btnNext", &MMWeaponSelectionTutorialHandler::btnNext)
        .field("btnBack", &MMWeaponSelectionTutorialHandler::btnBack)
        .op("ChangeSceneIDFOrTutorial", &MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial);
}

void MMWeaponSelectionTutorialHandler::onActivated() {
    if (store().getInt("MMTutorial") != 0) return;
    MMTutorial* tutorial = world().findLive<MMTutorial>();
    if (!tutorial || tutorial->sceneID != 0) return;
    if (btnNext) btnNext->setActive(true);
    if (btnBack) btnBack->setActive(false);
}

void MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial() {
    if (MMTutorial* tutorial = world().findLive<MMTutorial>()) tutorial->sceneID = 1;
}

}  // namespace fps
