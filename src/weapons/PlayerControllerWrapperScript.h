#pragma once
// On the player: equips a weapon by kit index and remembers the last ordinary one, so the remote
// bomb (kit index 31) can be handed out and the player given the previous weapon back afterwards.
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PlayerControllerWrapperScript : public Component {
    FPS_COMPONENT(PlayerControllerWrapperScript)
public:
    Ref<WeaponInventory> weaponHandler;
    /// The kit index to return to after the bomb.
    int weaponToEquipID = 4;

    void onCreated() override;

    /// Equips kit index weaponID; every weapon but the bomb is remembered.
    void EquipWeapon(int weaponID);
    void EquipWeaponLastWeapon();

    /// The kit index a saved starting weapon stands for: the kit's own rule (an index outside the
    /// kit, the bomb's or an empty slot means the kit's default weapon).
    static int startWeapon(const WeaponInventory& kit, int saved);
};

}  // namespace fps
