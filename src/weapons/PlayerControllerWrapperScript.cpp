#include "weapons/PlayerControllerWrapperScript.h"

#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerControllerWrapperScript)

// Data keys: weaponHandler (found on the same object when not set), weaponToEquipID (4, replaced by
// the saved starting weapon on creation).
void PlayerControllerWrapperScript::reflect(ClassBuilder<PlayerControllerWrapperScript>& c) {
    using P = PlayerControllerWrapperScript;
    c.field("weaponHandler", &P::weaponHandler)
        .field("weaponToEquipID", &P::weaponToEquipID)
        .op("EquipWeapon", &P::EquipWeapon)
        .op("EquipWeaponLastWeapon", &P::EquipWeaponLastWeapon);
}

int PlayerControllerWrapperScript::startWeapon(const WeaponInventory& kit, int saved) {
    if (saved == WeaponInventory::kBombIndex || !kit.hasWeapon(saved)) return kit.defaultWeapon;
    return saved;
}

void PlayerControllerWrapperScript::onCreated() {
    if (!weaponHandler) weaponHandler = gameObject().getComponent<WeaponInventory>();
    if (!weaponHandler) {
        logError(describe() + ": no WeaponInventory on " + gameObject().path() + ": nothing can be equipped");
        return;
    }
    const std::string& key = weaponHandler->startWeaponKey;
    const int saved = store().getInt(key);
    weaponToEquipID = startWeapon(*weaponHandler, saved);
    // The kit logs the same fault when it starts; this line says what the bomb returns to.
    if (weaponToEquipID != saved)
        logWarning(describe() + ": saved \"" + key + "\" is " + std::to_string(saved) +
                   ": after the bomb the player gets kit index " + std::to_string(weaponToEquipID));
}

void PlayerControllerWrapperScript::EquipWeapon(int weaponID) {
    if (weaponID != WeaponInventory::kBombIndex) {
        logInfo("Equip Remoter");
        // A kit index with no weapon would leave the player holding the bomb for good afterwards.
        if (weaponHandler && !weaponHandler->hasWeapon(weaponID))
            logError(describe() + ": EquipWeapon(" + std::to_string(weaponID) + "): the kit has no such weapon; " +
                     "the bomb still returns to kit index " + std::to_string(weaponToEquipID));
        else
            weaponToEquipID = weaponID;
    }
    if (weaponHandler) weaponHandler->SwitchWeapon(weaponID);
}

void PlayerControllerWrapperScript::EquipWeaponLastWeapon() {
    if (weaponHandler) weaponHandler->SwitchWeapon(weaponToEquipID);
}

}  // namespace fps
