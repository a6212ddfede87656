/*
 * Runs a bomb weapon as a cycle of three states: ready, armed and reloading. Fire() moves from
 * ready to armed through setBomb(), and from armed to reloading through Detonate(), which a
 * delayed call also reaches if nobody fires in time. A second delayed call, BombReloaded(), closes
 * the cycle. armed_ and reloading_ guard each step, so a call that arrives in the wrong state does
 * nothing. Hooks run after the state has changed, so subscribers see the new one.
 */
#include "kits/fpweapons/RemoteBomb.h"

#include "kits/fpweapons/ShotHooks.h"

#include <cstdint>
#include <memory>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/view/Shape.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(RemoteBomb)

RemoteBombHooks& RemoteBombHooks::of(World& world) {
    if (RemoteBombHooks* h = world.service<RemoteBombHooks>()) return *h;
    return world.addService(std::make_unique<RemoteBombHooks>());
}

// Data keys: bombTemplate (a dark sphere), explosionTemplate (none), aimFrom (this object),
// placeRange (3), detonationDelay (5 s), reloadTime (2 s), hitMask (-1), blastRadius (8),
// blastPower (900), blastDamage (500), damageMask (layer 14), and the game's throwMessage ("") and
// playerID (0).
void RemoteBomb::reflect(ClassBuilder<RemoteBomb>& c) {
    c.field("bombTemplate", &RemoteBomb::bombTemplate)
        .field("explosionTemplate", &RemoteBomb::explosionTemplate)
        .field("aimFrom", &RemoteBomb::aimFrom)
        .field("placeRange", &RemoteBomb::placeRange)
        .field("detonationDelay", &RemoteBomb::detonationDelay)
        .field("reloadTime", &RemoteBomb::reloadTime)
        .field("hitMask", &RemoteBomb::hitMask)
        .field("blastRadius", &RemoteBomb::blastRadius)
        .field("blastPower", &RemoteBomb::blastPower)
        .field("blastDamage", &RemoteBomb::blastDamage)
        .field("damageMask", &RemoteBomb::damageMask)
        .field("throwMessage", &RemoteBomb::throwMessage)
        .field("playerID", &RemoteBomb::playerID)
        .readOnly<bool>("isArmed", &RemoteBomb::isArmed)
        .readOnly<bool>("isReloading", &RemoteBomb::isReloading)
        .readOnly<int>("detonations", &RemoteBomb::detonations)
        .op("Fire", &RemoteBomb::Fire)
        .op("Detonate", &RemoteBomb::Detonate)
        .op("BombReloaded", &RemoteBomb::BombReloaded);
}

SceneObject* RemoteBomb::bombObject() const { return bomb_.get(); }

void RemoteBomb::onFrame() {
    TouchInput* input = world().service<TouchInput>();
    if (input && input->getButtonDown("Fire") && ShotHooks::fireInputAllowed(world())) Fire();
}

void RemoteBomb::Fire() {
    if (reloading_) return;
    if (armed_) Detonate();
    else setBomb();
}

// Read at the bang, not when the bomb is set, so changes to these fields in between still count.
BlastSettings RemoteBomb::blast() const {
    BlastSettings s;
    s.radius = blastRadius;
    s.power = blastPower;
    s.damage = blastDamage;
    s.damageMask = damageMask;
    return s;
}

void RemoteBomb::setBomb() {
    const SceneObject& from = aimFrom ? *aimFrom : gameObject();
    Vec3 origin = from.position(), dir = from.forward();
    // Stays the answer when there is no physics service or both searches below find nothing; the
    // charge then hangs at the end of the reach.
    Vec3 at = origin + dir * placeRange;
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        const CharacterMover* own = gameObject().getComponentInParent<CharacterMover>();
        auto mask = LayerMask(std::uint32_t(hitMask));
        // Writes point only on a hit, and returns straight after. The second search relies on
        // that, as it passes the same vector as start and result.
        auto firstSurface = [&](const Vec3& from, const Vec3& along, float reach, Vec3& point) {
            for (const RaycastHit& h : physics->raycastAll(from, along, reach, mask))
                if (!own || h.collider != own) {
                    point = h.point;
                    return true;
                }
            return false;
        };
        // Nothing within reach: the charge drops to whatever lies below the end of the reach.
        if (!firstSurface(origin, dir, placeRange, at)) firstSurface(at, -kUp, kDropReach, at);
    }
    SceneObject* bomb = nullptr;
    if (bombTemplate) {
        bomb = world().instantiate(bombTemplate, at, Quat(1, 0, 0, 0));
    } else {
        bomb = world().createObject("RemoteBombCharge");
        bomb->setPosition(at);
        bomb->setLocalScale(Vec3(0.3f));
        Shape* shape = bomb->addComponent<Shape>();
        shape->shape = "sphere";
        shape->color = Color{0.15f, 0.15f, 0.15f, 1.0f};
    }
    bomb_ = bomb;
    armed_ = true;
    logInfo("Set Bomb");
    invoke("Detonate", double(detonationDelay));
    if (RemoteBombHooks* h = world().service<RemoteBombHooks>()) h->onBombSet(*this);
}

void RemoteBomb::Detonate() {
    if (!armed_) return;
    // Cleared before anything else runs, so a nested call during the blast cannot set the bomb off
    // twice.
    armed_ = false;
    // Drops the timer when Fire came first. Otherwise a bomb set at 0 s and fired at 1 s would
    // leave a call due at 5 s, which would cut short the next bomb set at, say, 3.5 s.
    cancelInvoke("Detonate");
    // Taken before the charge is destroyed; if it has already gone, the blast happens at the
    // weapon.
    Vec3 at = bomb_ ? bomb_->position() : gameObject().position();
    if (bomb_) world().destroy(bomb_.get());
    bomb_.reset();
    if (explosionTemplate) world().instantiate(explosionTemplate, at, Quat(1, 0, 0, 0));
    SceneObject* owner = gameObject().root();
    applyBlast(world(), at, blast(), owner, playerID);
    ++detonations_;
    reloading_ = true;
    invoke("BombReloaded", double(reloadTime));
    if (RemoteBombHooks* h = world().service<RemoteBombHooks>()) h->onDetonated(*this, at);
}

void RemoteBomb::BombReloaded() {
    if (!reloading_) return;
    reloading_ = false;
    // An empty message leaves firstReloadDone_ false, so a message filled in later still gets its
    // hook at the next reload that ends.
    if (firstReloadDone_ || throwMessage.empty()) return;
    firstReloadDone_ = true;
    if (RemoteBombHooks* h = world().service<RemoteBombHooks>()) h->onFirstReloadAfterDetonation(*this);
}

}  // namespace fps
