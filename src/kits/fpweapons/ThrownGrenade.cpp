/*
 * Runs a grenade's fuse and its blast: creation schedules Explode by name, and Explode spawns the
 * optional template, applies the blast where the object then stands and destroys the object.
 */
#include "kits/fpweapons/ThrownGrenade.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ThrownGrenade)

// Data keys: fuseTime (2.5 s), radius (6), power (600), damage (200), damageMask (layer 14),
// explosionTemplate (none), throwerID (0).
void ThrownGrenade::reflect(ClassBuilder<ThrownGrenade>& c) {
    c.field("fuseTime", &ThrownGrenade::fuseTime)
        .field("radius", &ThrownGrenade::radius)
        .field("power", &ThrownGrenade::power)
        .field("damage", &ThrownGrenade::damage)
        .field("damageMask", &ThrownGrenade::damageMask)
        .field("explosionTemplate", &ThrownGrenade::explosionTemplate)
        .field("throwerID", &ThrownGrenade::throwerID)
        .readOnly<bool>("exploded", &ThrownGrenade::exploded)
        .op("Explode", &ThrownGrenade::Explode);
}

// The fuse length is read once here, so changing fuseTime afterwards does not move the explosion.
void ThrownGrenade::onCreated() { invoke("Explode", double(fuseTime)); }

void ThrownGrenade::Explode() {
    if (exploded_) return;
    // Set before the blast, so a second call, such as the scheduled one after an early Explode
    // through the op, does nothing.
    exploded_ = true;
    Vec3 at = gameObject().position();
    if (explosionTemplate) world().instantiate(explosionTemplate, at, Quat(1, 0, 0, 0));
    BlastSettings s;
    s.radius = radius;
    s.power = power;
    s.damage = damage;
    s.damageMask = damageMask;
    applyBlast(world(), at, s, &gameObject(), throwerID);
    world().destroy(&gameObject());
}

}  // namespace fps
