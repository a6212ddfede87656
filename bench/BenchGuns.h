#pragma once
// The benchmarks' arsenal: every kit slot holds a gun that never runs dry, so a measured frame is
// the shooting itself and never a reload.
#include "kits/fpweapons/CameraRotator.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps::bench {

inline void fillWithEndlessGuns(World& world, WeaponInventory& inventory, SceneObject* parent, SceneObject* camera,
                                CameraRotator* pitch) {
    inventory.weapons.resize(WeaponInventory::kMinSlots);
    for (int k = 0; k < WeaponInventory::kMinSlots; ++k) {
        SceneObject* w = world.createObject("Weapon", parent);
        auto* c = w->addComponent<ShotCaster>();
        c->aimFrom = camera;
        c->recoilCamera = pitch;
        c->fireInterval = 0.1f;
        c->reserveAmmo = -1;
        c->magazineSize = 1000000;
        c->ammoInMagazine = 1000000;
        inventory.weapons[size_t(k)] = w;
    }
}

}  // namespace fps::bench
