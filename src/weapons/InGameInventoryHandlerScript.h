#pragma once
// The in-match inventory panel and the HUD's next-weapon button: pick an owned weapon, or cycle to
// the next owned one; the choice is saved as the next mission's starting weapon.
#include <set>
#include <string>
#include <vector>

#include "kits/fpweapons/WeaponInventory.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class InGameInventoryHandlerScript : public Component {
    FPS_COMPONENT(InGameInventoryHandlerScript)
public:
    /// Scaled seconds between two accepted next-weapon presses.
    static constexpr double kChangeDelay = 0.5;
    /// The cycling wraps after this position.
    static constexpr int kLastPosition = 10;

    std::vector<std::string> weaponTags;
    std::vector<int> weaponOrgGameID;
    std::vector<Ref<SceneObject>> weaponsLock;
    Ref<WeaponInventory> wSelector;
    int weaponnum = -1;
    bool changeweapondelay = true;

    void onCreated() override;
    void onActivated() override;
    void onFrame() override;

    void NextWeapon();
    void OnWeaponClick(int weaponID);
    void SetWeaponStat();

private:
    /// Opens the gate again once its time has passed (a stamp, so a closed panel cannot keep it shut).
    void reopenGate();
    void findKit();
    /// Kit index at an inventory position, or -1 (logged) when the tables do not hold one.
    int kitIndexAt(int position);
    void switchAndSave(int kit);
    /// The inventory position of the gun in hand, or -1 when the cycled positions do not list it.
    int heldPosition() const;
    int savedValue(const std::string& tag);

    double gateOpensAt_ = 0.0;
    std::set<std::string> warned_;
};

}  // namespace fps
