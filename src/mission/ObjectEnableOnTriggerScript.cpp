/*
 * One entry by an object tagged Player passes the whole objectToEnable list to zone::setAll and
 * then latches isOnce. The latch is a reflected field, so an instance loaded with it true ignores
 * entries.
 */
#include "mission/ObjectEnableOnTriggerScript.h"

#include "mission/ZoneSwitch.h"

namespace fps {

FPS_DEFINE_COMPONENT(ObjectEnableOnTriggerScript)

// Data keys: objectToEnable, toSet (true); isOnce (false) is state.
void ObjectEnableOnTriggerScript::reflect(ClassBuilder<ObjectEnableOnTriggerScript>& c) {
    c.field("objectToEnable", &ObjectEnableOnTriggerScript::objectToEnable)
        .field("isOnce", &ObjectEnableOnTriggerScript::isOnce)
        .field("toSet", &ObjectEnableOnTriggerScript::toSet);
}

void ObjectEnableOnTriggerScript::onZoneEnter(SceneObject& other) {
    if (isOnce || !other.compareTag("Player")) return;
    zone::setAll(objectToEnable, toSet);
    isOnce = true;
}

}  // namespace fps
