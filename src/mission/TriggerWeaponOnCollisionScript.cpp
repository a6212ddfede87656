/*
 * The first entry by an object tagged Player finds the weapon wrapper, calls its EquipWeapon
 * operation by name with kBombWeapon, then hides the effect and switches the object lists. No
 * compile-time link to the wrapper's class exists, so a missing wrapper or operation shows up only
 * as a logged error.
 */
#include "mission/TriggerWeaponOnCollisionScript.h"

#include "mission/ZoneSwitch.h"
#include "platform/LiveInstance.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TriggerWeaponOnCollisionScript)

// Data keys: PCW (the player's PlayerControllerWrapperScript; the live one when not set), message
// (unused), effect, objToEnable, objToDisable; isOnce (false) is state.
void TriggerWeaponOnCollisionScript::reflect(ClassBuilder<TriggerWeaponOnCollisionScript>& c) {
    using T = TriggerWeaponOnCollisionScript;
    c.field("isOnce", &T::isOnce)
        .field("PCW", &T::PCW)
        .field("message", &T::message)
        .field("effect", &T::effect)
        .field("objToEnable", &T::objToEnable)
        .field("objToDisable", &T::objToDisable);
}

void TriggerWeaponOnCollisionScript::onZoneEnter(SceneObject& other) {
    if (isOnce || !other.compareTag("Player")) return;
    Component* wrapper = PCW ? PCW.get() : liveInstance(world(), "PlayerControllerWrapperScript");
    if (!wrapper) logError(describe() + ": no PlayerControllerWrapperScript (PCW) to hand the bomb to");
    else if (!world().callOperation(*wrapper, "EquipWeapon", Value(kBombWeapon)))
        logError(describe() + ": " + wrapper->describe() + " has no EquipWeapon(int)");
    // Latched whether or not the hand-over worked, so a failure is logged once and the objects
    // below still switch.
    isOnce = true;
    if (effect) effect->setActive(false);
    zone::setAll(objToEnable, true);
    zone::setAll(objToDisable, false);
}

}  // namespace fps
