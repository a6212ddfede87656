#pragma once
// The HUD's ammo counter: the current weapon's ammoInMagazine and reserveAmmo ("--" for a reserve
// that never runs out, both "--" for a weapon without a magazine), the magazine figure turning
// lowColor at a quarter full or less, and the reload bar filling while a reload runs (hidden
// otherwise). The labels are written only when a figure changes.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class WeaponInventory;
class Label;
class Image;

class AmmoCounter : public Component {
    FPS_COMPONENT(AmmoCounter)
public:
    /// Empty: the world's first WeaponInventory (the HUD is made before the player).
    Ref<WeaponInventory> inventory;
    Ref<Label> magazineLabel;
    Ref<Label> reserveLabel;
    Ref<Image> reloadBar;
    Color color{1, 1, 1, 1};
    Color lowColor{0.95f, 0.3f, 0.25f, 1};

    void onFrame() override;

private:
    int shownMagazine_ = -2, shownReserve_ = -2;
};

}  // namespace fps
