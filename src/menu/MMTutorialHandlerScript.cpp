/*
 * Rearranges the menu for a new player on activation, by the stage that MMTutorial carries between
 * scenes: stage 0 offers the tutorial battle buttons, stage 1 the training environment. It only
 * reads the stage and never puts the normal layout back.
 */
#include "menu/MMTutorialHandlerScript.h"

#include "menu/MMTutorial.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMTutorialHandlerScript)

// Data keys: btnBattleTutorial, btnStore, btnOrgBattle, btnTutorialBattle (objects), MMScreen (the
// normal menu content to hide) and EnvSelectionScreen (the training environment choice to show).
void MMTutorialHandlerScript::reflect(ClassBuilder<MMTutorialHandlerScript>& c) {
    using H = MMTutorialHandlerScript;
    c.field("btnBattleTutorial", &H::btnBattleTutorial)
        .field("btnStore", &H::btnStore)
        .field("btnOrgBattle", &H::btnOrgBattle)
        .field("btnTutorialBattle", &H::btnTutorialBattle)
        .field("MMScreen", &H::MMScreen)
        .field("EnvSelectionScreen", &H::EnvSelectionScreen);
}

void MMTutorialHandlerScript::onActivated() {
    // MMHandler::BtnOnDemoEnvSelection stores this mark once the training load has started; from
    // then on the scene keeps its own layout.
    if (store().getInt("MMTutorial") != 0) return;
    MMTutorial* tutorial = world().findLive<MMTutorial>();
    if (!tutorial) return;
    auto set = [](const Ref<SceneObject>& o, bool active) {
        if (o) o->setActive(active);
    };
    if (tutorial->sceneID == 0) {
        set(btnBattleTutorial, true);
        set(btnTutorialBattle, true);
        set(btnStore, false);
        set(btnOrgBattle, false);
        return;
    }
    // Any other stage changes nothing.
    if (tutorial->sceneID == 1) {
        for (auto& o : MMScreen) set(o, false);
        for (auto& o : EnvSelectionScreen) set(o, true);
    }
}

}  // namespace fps
