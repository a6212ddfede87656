#pragma once
// A gun lying in the level (the director moves it to a fallen soldier): on activation it draws one
// of its variants and shows that model; the player walking into its trigger takes the gun for the
// rest of the mission. Nothing is saved: the next mission starts with the saved weapon again.
#include <vector>

#include "kits/fpweapons/WeaponInventory.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class InGameWeaponPickupScript : public Component {
    FPS_COMPONENT(InGameWeaponPickupScript)
public:
    int weaponID = 0;
    std::vector<int> weaponOrgGameID;
    std::vector<int> equipedWeaponID;
    std::vector<Ref<SceneObject>> weaponModels;
    Ref<SceneObject> pickupObject;
    Ref<WeaponInventory> wSelector;

    void onActivated() override;
    void onZoneEnter(SceneObject& other) override;

    /// The kit index the drawn variant gives, or -1 (logged) when the tables do not hold one.
    int drawnKitIndex() const;

private:
    unsigned long long showings_ = 0;
};

}  // namespace fps
