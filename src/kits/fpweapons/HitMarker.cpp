#include "kits/fpweapons/HitMarker.h"

#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(HitMarker)

// Data keys: inventory (the world's first), marker, showTime (0.15 s, unscaled: slow motion keeps it brief).
void HitMarker::reflect(ClassBuilder<HitMarker>& c) {
    c.field("inventory", &HitMarker::inventory).field("marker", &HitMarker::marker).field("showTime", &HitMarker::showTime);
}

void HitMarker::onCreated() {
    if (marker) marker->setActive(false);
}

void HitMarker::onFrame() {
    if (!inventory) inventory = world().findLive<WeaponInventory>();
    SceneObject* weapon = inventory ? inventory->currentWeaponObject() : nullptr;
    ShotCaster* gun = weapon ? weapon->getComponent<ShotCaster>() : nullptr;
    int hits = gun ? gun->hitsLanded() : 0;
    // A switch starts counting the new weapon's hits afresh.
    if (weapon != weapon_.get()) {
        weapon_ = weapon;
        seenHits_ = hits;
    }
    const double now = time().realtimeSinceStartup;
    if (hits > seenHits_) shownAt_ = now;
    seenHits_ = hits;
    bool show = shownAt_ >= 0.0 && now - shownAt_ < double(showTime);
    if (marker && marker->activeSelf() != show) marker->setActive(show);
}

}  // namespace fps
