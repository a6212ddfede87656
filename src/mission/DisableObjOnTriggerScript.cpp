/*
 * Reacts to zone entries by objects tagged "Player" and ignores others.
 */
#include "mission/DisableObjOnTriggerScript.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(DisableObjOnTriggerScript)

// Data keys: none; isOnce (false) is state.
void DisableObjOnTriggerScript::reflect(ClassBuilder<DisableObjOnTriggerScript>& c) {
    // Being a data field, isOnce can be set in the scene; true there keeps the object from being
    // hidden.
    c.field("isOnce", &DisableObjOnTriggerScript::isOnce);
}

void DisableObjOnTriggerScript::onZoneEnter(SceneObject& other) {
    if (isOnce || !other.compareTag("Player")) return;
    gameObject().setActive(false);
    isOnce = true;
}

}  // namespace fps
