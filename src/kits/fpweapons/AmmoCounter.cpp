/*
 * Polls the current weapon each frame and copies its ammo figures and reload state to the HUD. The
 * inventory is looked up until one is found, and a missing inventory, weapon or gun falls through
 * as null to the "--" figures and a hidden bar. The shown values start at -2, which matches
 * neither a count nor the -1 of "--", so the first frame writes both labels.
 */
#include "kits/fpweapons/AmmoCounter.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(AmmoCounter)

// Data keys: inventory (the world's first), magazineLabel, reserveLabel, reloadBar, color, lowColor.
void AmmoCounter::reflect(ClassBuilder<AmmoCounter>& c) {
    c.field("inventory", &AmmoCounter::inventory)
        .field("magazineLabel", &AmmoCounter::magazineLabel)
        .field("reserveLabel", &AmmoCounter::reserveLabel)
        .field("reloadBar", &AmmoCounter::reloadBar)
        .field("color", &AmmoCounter::color)
        .field("lowColor", &AmmoCounter::lowColor);
}

void AmmoCounter::onFrame() {
    if (!inventory) inventory = world().findLive<WeaponInventory>();
    SceneObject* weapon = inventory ? inventory->currentWeaponObject() : nullptr;
    ShotCaster* gun = weapon ? weapon->getComponent<ShotCaster>() : nullptr;
    // -1 stands for "--" in both figures.
    int magazine = gun ? gun->ammoInMagazine : -1;
    int reserve = gun && gun->reserveAmmo >= 0 ? gun->reserveAmmo : -1;
    if (magazine != shownMagazine_ && magazineLabel) {
        magazineLabel->text = magazine < 0 ? "--" : std::to_string(magazine);
        // Multiplying avoids the rounding of an integer quarter: with a magazine of 30, 7 rounds
        // (28) are low and 8 (32) are not.
        bool low = gun && magazine * 4 <= gun->magazineSize;
        magazineLabel->color = low ? lowColor : color;
    }
    if (reserve != shownReserve_ && reserveLabel) reserveLabel->text = reserve < 0 ? "--" : std::to_string(reserve);
    shownMagazine_ = magazine;
    shownReserve_ = reserve;
    if (reloadBar) {
        bool reloading = gun && gun->isReloading();
        // The active state is switched only when reloading starts or ends.
        if (reloadBar->gameObject().activeSelf() != reloading) reloadBar->gameObject().setActive(reloading);
        if (reloading) reloadBar->setFillAmount(gun->reloadProgress());
    }
}

}  // namespace fps
