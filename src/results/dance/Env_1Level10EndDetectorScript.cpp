/*
 * Ends a level with a scripted scene in two stages. Entering the zone hands control from the
 * player to the scene by switching lists of objects and triggering the talk; a later call to
 * TriggerMissionCompleteScreen() asks the HUD for the result screen after kScreenDelay.
 */
#include "results/dance/Env_1Level10EndDetectorScript.h"

#include "mission/GameManagerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(Env_1Level10EndDetectorScript)

void Env_1Level10EndDetectorScript::reflect(ClassBuilder<Env_1Level10EndDetectorScript>& c) {
    using E = Env_1Level10EndDetectorScript;
    c.field("isOnce", &E::isOnce)
        .field("policeChiefAnimator", &E::policeChiefAnimator)
        .field("effect", &E::effect)
        .field("cutSceneData", &E::cutSceneData)
        .field("objToEnable", &E::objToEnable)
        .field("objToDisable", &E::objToDisable);
    c.op("TriggerMissionCompleteScreen", &E::TriggerMissionCompleteScreen);
}

void Env_1Level10EndDetectorScript::onZoneEnter(SceneObject& other) {
    // Other colliders return before the latch is set, so they do not use up the zone.
    if (isOnce || other.tag() != "Player") return;
    if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->ToSetFpsController(false);
    if (effect) effect->setActive(false);
    if (policeChiefAnimator)
        policeChiefAnimator->setTrigger("isTalk");
    else
        logError(describe() + ": policeChiefAnimator is not set; the scene has no talk to end it");
    for (const auto* list : {&cutSceneData, &objToEnable})
        for (auto& o : *list)
            if (o) o->setActive(true);
    // Runs after the enabling loops, so an object listed on both sides ends up off.
    for (auto& o : objToDisable)
        if (o) o->setActive(false);
    // From here on the zone ignores the player, and the talk is not triggered twice.
    isOnce = true;
}

void Env_1Level10EndDetectorScript::TriggerMissionCompleteScreen() {
    // The HUD's own guard keeps a lost mission from showing it.
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get())
        ui->TriggerScreen(UIManagerScript::kCompleteScreen, kScreenDelay);
    else
        logError(describe() + ": no live UIManagerScript; the complete screen cannot open");
}

}  // namespace fps
