#include "weapons/InGameInventoryHandlerScript.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(InGameInventoryHandlerScript)

namespace {
constexpr const char* kStartWeaponKey = "EquipedWeaponID";
}

// Data keys: weaponTags (saved unlock keys, one per inventory position), weaponOrgGameID (kit index
// per position), weaponsLock (lock icon per position), wSelector (the player's WeaponInventory,
// the live one when not set), weaponnum (-1), changeweapondelay (true).
void InGameInventoryHandlerScript::reflect(ClassBuilder<InGameInventoryHandlerScript>& c) {
    using I = InGameInventoryHandlerScript;
    c.field("weaponTags", &I::weaponTags)
        .field("weaponOrgGameID", &I::weaponOrgGameID)
        .field("weaponsLock", &I::weaponsLock)
        .field("wSelector", &I::wSelector)
        .field("weaponnum", &I::weaponnum)
        .field("changeweapondelay", &I::changeweapondelay)
        .op("NextWeapon", &I::NextWeapon)
        .op("OnWeaponClick", &I::OnWeaponClick)
        .op("SetWeaponStat", &I::SetWeaponStat);
}

void InGameInventoryHandlerScript::onCreated() { findKit(); }

void InGameInventoryHandlerScript::onActivated() { SetWeaponStat(); }

void InGameInventoryHandlerScript::onFrame() { reopenGate(); }

void InGameInventoryHandlerScript::reopenGate() {
    if (!changeweapondelay && time().time >= gateOpensAt_) changeweapondelay = true;
}

int InGameInventoryHandlerScript::savedValue(const std::string& tag) {
    const int value = store().getInt(tag);
    if (value != 0 && value != 1 && warned_.insert(tag).second)
        logWarning(describe() + ": saved \"" + tag + "\" is " + std::to_string(value) +
                   " (1 is owned): the inventory shows it, the next-weapon button skips it");
    return value;
}

void InGameInventoryHandlerScript::SetWeaponStat() {
    const size_t n = std::min(weaponsLock.size(), weaponTags.size());
    for (size_t i = 0; i < n; ++i)
        if (weaponsLock[i] && savedValue(weaponTags[i]) != 0) weaponsLock[i]->setActive(false);
}

int InGameInventoryHandlerScript::kitIndexAt(int position) {
    if (position < 0 || position >= int(weaponOrgGameID.size())) {
        logError(describe() + ": inventory position " + std::to_string(position) + " has no kit index (weaponOrgGameID holds " +
                 std::to_string(weaponOrgGameID.size()) + ")");
        return -1;
    }
    const int kit = weaponOrgGameID[size_t(position)];
    // The bomb is handed out by its level, never chosen here, and would be a bad starting weapon.
    if (kit == WeaponInventory::kBombIndex || (wSelector && !wSelector->hasWeapon(kit))) {
        logError(describe() + ": weaponOrgGameID[" + std::to_string(position) + "] is " + std::to_string(kit) +
                 ", not a weapon of the player's kit: ignored");
        return -1;
    }
    return kit;
}

void InGameInventoryHandlerScript::switchAndSave(int kit) {
    if (wSelector) wSelector->SwitchWeapon(kit);
    store().setInt(kStartWeaponKey, kit);
}

void InGameInventoryHandlerScript::findKit() {
    // The HUD's next-weapon button calls this panel before it was ever opened.
    if (!wSelector) wSelector = world().findLive<WeaponInventory>();
}

void InGameInventoryHandlerScript::OnWeaponClick(int weaponID) {
    findKit();
    if (weaponID < 0 || weaponID >= int(weaponTags.size())) {
        logError(describe() + ": OnWeaponClick(" + std::to_string(weaponID) + "): the inventory holds " +
                 std::to_string(weaponTags.size()) + " weapons");
        return;
    }
    if (savedValue(weaponTags[size_t(weaponID)]) == 0) return;  // locked
    const int kit = kitIndexAt(weaponID);
    if (kit < 0) return;
    switchAndSave(kit);
    gameObject().setActive(false);
}

int InGameInventoryHandlerScript::heldPosition() const {
    if (!wSelector) return -1;
    const int current = wSelector->currentWeapon();
    const int n = std::min(int(weaponOrgGameID.size()), kLastPosition + 1);
    for (int i = 0; i < n; ++i)
        if (weaponOrgGameID[size_t(i)] == current) return i;
    return -1;
}

void InGameInventoryHandlerScript::NextWeapon() {
    findKit();
    reopenGate();
    if (!changeweapondelay) return;
    const int count = int(weaponTags.size());
    // The search goes on from the gun in hand when the inventory lists it: a press from the
    // starting gun would otherwise land on that same gun.
    const int held = heldPosition();
    int next = (held >= 0 ? held : weaponnum) + 1;
    if (next > kLastPosition || next >= count) next = 0;
    // One full cycle at most: with nothing owned the press changes nothing.
    int found = -1;
    for (int tried = 0; tried < count; ++tried, next = (next + 1) % count)
        if (savedValue(weaponTags[size_t(next)]) == 1) {
            found = next;
            break;
        }
    if (found < 0) {
        logWarning(describe() + ": next weapon: none of the " + std::to_string(count) + " inventory weapons is owned");
        return;
    }
    changeweapondelay = false;
    gateOpensAt_ = time().time + kChangeDelay;
    weaponnum = found;
    const int kit = kitIndexAt(found);
    if (kit >= 0) switchAndSave(kit);
}

}  // namespace fps
