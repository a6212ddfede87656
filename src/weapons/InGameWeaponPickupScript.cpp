#include "weapons/InGameWeaponPickupScript.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(InGameWeaponPickupScript)

// Data keys: weaponOrgGameID (kit indexes), equipedWeaponID (per variant, a position in
// weaponOrgGameID), weaponModels (per variant, the model shown), pickupObject (hidden when taken),
// weaponID (the drawn variant; drawn again at each activation), wSelector (found on activation).
void InGameWeaponPickupScript::reflect(ClassBuilder<InGameWeaponPickupScript>& c) {
    using P = InGameWeaponPickupScript;
    c.field("weaponID", &P::weaponID)
        .field("weaponOrgGameID", &P::weaponOrgGameID)
        .field("equipedWeaponID", &P::equipedWeaponID)
        .field("weaponModels", &P::weaponModels)
        .field("pickupObject", &P::pickupObject)
        .field("wSelector", &P::wSelector);
}

void InGameWeaponPickupScript::onActivated() {
    if (equipedWeaponID.empty()) {
        logError(describe() + ": equipedWeaponID is empty: this pickup gives nothing");
    } else {
        // Drawn from a copy of the game's generator, so a gun dropped mid-fight leaves the soldiers'
        // rolls (and a seeded run's course) as they were; each showing draws afresh.
        Random draw;
        draw.engine() = random().engine();
        draw.engine().discard(showings_++);
        weaponID = draw.range(0, int(equipedWeaponID.size()));
    }
    for (const Ref<SceneObject>& m : weaponModels)
        if (m) m->setActive(false);
    if (weaponID >= 0 && weaponID < int(weaponModels.size()) && weaponModels[size_t(weaponID)])
        weaponModels[size_t(weaponID)]->setActive(true);
    wSelector = world().findLive<WeaponInventory>();
}

int InGameWeaponPickupScript::drawnKitIndex() const {
    if (weaponID < 0 || weaponID >= int(equipedWeaponID.size())) {
        logError(describe() + ": variant " + std::to_string(weaponID) + " is not in equipedWeaponID (" +
                 std::to_string(equipedWeaponID.size()) + " entries)");
        return -1;
    }
    const int position = equipedWeaponID[size_t(weaponID)];
    if (position < 0 || position >= int(weaponOrgGameID.size())) {
        logError(describe() + ": equipedWeaponID[" + std::to_string(weaponID) + "] is " + std::to_string(position) +
                 ", outside weaponOrgGameID (" + std::to_string(weaponOrgGameID.size()) + " entries)");
        return -1;
    }
    return weaponOrgGameID[size_t(position)];
}

void InGameWeaponPickupScript::onZoneEnter(SceneObject& other) {
    if (other.tag() != "Player") return;
    const int kit = drawnKitIndex();
    if (kit < 0) return;
    if (wSelector) wSelector->SwitchWeapon(kit);
    if (pickupObject) pickupObject->setActive(false);
}

}  // namespace fps
