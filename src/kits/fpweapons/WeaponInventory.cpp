/*
 * Keeps one weapon of the slot list in hand and animates it coming up. onCreated records the
 * resting positions, hides the weapons and picks the first one; show makes a slot current,
 * startRaise lowers it and holds its casters' fire, and onFrame then lifts it back to rest.
 * raiseStart_ links these steps: it holds the start time while a raise runs and is negative
 * otherwise. Resting positions have to be recorded before the first raise, because the lowered
 * position is worked out from them.
 */
#include "kits/fpweapons/WeaponInventory.h"

#include <algorithm>

#include "kits/fpweapons/ShotCaster.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(WeaponInventory)

// Data keys: weapons (objects by kit index, padded to 32 slots), startWeaponKey
// ("EquipedWeaponID"), defaultWeapon (24), raiseTime (0.25 s), raiseDrop (0.3). currentWeapon is
// read-only; hideWeapons is the climbing switch.
void WeaponInventory::reflect(ClassBuilder<WeaponInventory>& c) {
    c.field("weapons", &WeaponInventory::weapons)
        .field("startWeaponKey", &WeaponInventory::startWeaponKey)
        .field("defaultWeapon", &WeaponInventory::defaultWeapon)
        .field("raiseTime", &WeaponInventory::raiseTime)
        .field("raiseDrop", &WeaponInventory::raiseDrop)
        .readOnly<int>("currentWeapon", &WeaponInventory::currentWeapon)
        .property<bool>("hideWeapons", &WeaponInventory::hideWeapons, &WeaponInventory::setHideWeapons)
        .op("SwitchWeapon", &WeaponInventory::SwitchWeapon);
}

bool WeaponInventory::hasWeapon(int index) const {
    return index >= 0 && index < int(weapons.size()) && weapons[size_t(index)];
}

SceneObject* WeaponInventory::currentWeaponObject() const {
    return hasWeapon(current_) ? weapons[size_t(current_)].get() : nullptr;
}

void WeaponInventory::onCreated() {
    if (int(weapons.size()) < kMinSlots) weapons.resize(kMinSlots);
    restPositions_.assign(weapons.size(), Vec3(0));
    for (size_t i = 0; i < weapons.size(); ++i)
        if (SceneObject* w = weapons[i].get()) {
            restPositions_[i] = w->localPosition();
            w->setActive(false);
        }

    int saved = store().getInt(startWeaponKey);
    int start = saved;
    if (saved < 0 || saved >= int(weapons.size()) || saved == kBombIndex || !hasWeapon(saved)) {
        logError(describe() + ": saved \"" + startWeaponKey + "\" " + std::to_string(saved) +
                 " names no weapon to start with; starting on " + std::to_string(defaultWeapon));
        start = defaultWeapon;
    }
    // If the default slot is empty too, current_ stays -1 and no weapon is shown until a later
    // SwitchWeapon succeeds.
    if (hasWeapon(start)) show(start);
    else logError(describe() + ": no weapon at the default kit index " + std::to_string(defaultWeapon));
}

Vec3 WeaponInventory::rest(int index) {
    // A script may have lengthened the list since creation: new slots rest where they stand now.
    while (restPositions_.size() < weapons.size()) {
        const Ref<SceneObject>& w = weapons[restPositions_.size()];
        restPositions_.push_back(w ? w->localPosition() : Vec3(0));
    }
    return size_t(index) < restPositions_.size() ? restPositions_[size_t(index)] : Vec3(0);
}

void WeaponInventory::SwitchWeapon(int index) {
    if (index == current_) return;
    if (!hasWeapon(index)) {
        logError(describe() + ": no weapon at kit index " + std::to_string(index) + "; the switch is ignored");
        return;
    }
    if (SceneObject* old = currentWeaponObject()) {
        // A switch in the middle of a raise would otherwise leave the old weapon hidden at a
        // lowered position.
        old->setLocalPosition(rest(current_));
        old->setActive(false);
    }
    show(index);
}

void WeaponInventory::show(int index) {
    current_ = index;
    // While weapons are hidden only the index changes; setHideWeapons(false) later activates and
    // raises whichever weapon is current by then.
    if (hidden_) return;
    SceneObject& w = *weapons[size_t(index)];
    w.setActive(true);
    startRaise(w);
}

void WeaponInventory::startRaise(SceneObject& weapon) {
    // With raiseTime 0.25, a raise begun at 10.0 s holds fire until 10.25 s; a negative raiseTime
    // counts as zero.
    raiseStart_ = time().time;
    weapon.setLocalPosition(rest(current_) - Vec3(0, raiseDrop, 0));
    // No shot until the weapon is up.
    for (ShotCaster* caster : weapon.getComponents<ShotCaster>())
        caster->holdFireUntil(raiseStart_ + double(std::max(0.0f, raiseTime)));
}

void WeaponInventory::setHideWeapons(bool hide) {
    if (hide == hidden_) return;
    hidden_ = hide;
    SceneObject* w = currentWeaponObject();
    if (!w) return;
    if (hide) {
        w->setLocalPosition(rest(current_));
        w->setActive(false);
    } else {
        w->setActive(true);
        startRaise(*w);
    }
}

void WeaponInventory::onFrame() {
    if (raiseStart_ < 0.0) return;
    SceneObject* w = currentWeaponObject();
    // Losing the weapon or hiding it in mid-raise ends the raise, so it is not moved again from
    // here.
    if (!w || hidden_) {
        raiseStart_ = -1.0;
        return;
    }
    // A raiseTime of zero or less completes the raise in this frame and avoids a division by zero.
    float t = raiseTime > 0.0f ? float((time().time - raiseStart_) / double(raiseTime)) : 1.0f;
    t = clamp01(t);
    // Eases out: quick at first, settling into the hands.
    float lift = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway, t = 0.5 gives lift 0.75, so with raiseDrop 0.3 the weapon hangs 0.075 below rest;
    // at t = 1 the offset is zero.
    w->setLocalPosition(rest(current_) - Vec3(0, raiseDrop * (1.0f - lift), 0));
    if (t >= 1.0f) raiseStart_ = -1.0;
}

}  // namespace fps
