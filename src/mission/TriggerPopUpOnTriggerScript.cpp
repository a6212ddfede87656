/*
 * The first entry by an object tagged Player shows the message through the live UIManagerScript,
 * then switches both object lists and latches isOnce. Without a UI manager the popup is skipped,
 * but the objects still switch and the zone is still spent.
 */
#include "mission/TriggerPopUpOnTriggerScript.h"

#include "mission/UIManagerScript.h"
#include "mission/ZoneSwitch.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(TriggerPopUpOnTriggerScript)

// Data keys: message, objToEnable, objToDisable; isOnce (false) is state.
void TriggerPopUpOnTriggerScript::reflect(ClassBuilder<TriggerPopUpOnTriggerScript>& c) {
    c.field("isOnce", &TriggerPopUpOnTriggerScript::isOnce)
        .field("message", &TriggerPopUpOnTriggerScript::message)
        .field("objToEnable", &TriggerPopUpOnTriggerScript::objToEnable)
        .field("objToDisable", &TriggerPopUpOnTriggerScript::objToDisable);
}

void TriggerPopUpOnTriggerScript::onZoneEnter(SceneObject& other) {
    if (isOnce || !other.compareTag("Player")) return;
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->TriggerPopUpMessage(message);
    // Enabling comes first, so an object in both lists ends up inactive.
    zone::setAll(objToEnable, true);
    zone::setAll(objToDisable, false);
    isOnce = true;
}

}  // namespace fps
