/*
 * Posts a blast's noise, then pushes bodies and damages colliders in one pass over what the sphere
 * overlaps. For each collider the push comes first, then the layer and alive checks, the caller's
 * callback, the world's hooks and last the "Damage" message. Each of these can change the scene,
 * so the references are tested again along the way.
 */
#include "kits/fpweapons/Blast.h"

#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "kits/combat/Damageable.h"
#include "kits/combat/NoiseService.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

BlastHooks& BlastHooks::of(World& world) {
    if (BlastHooks* h = world.service<BlastHooks>()) return *h;
    return world.addService(std::make_unique<BlastHooks>());
}

int applyBlast(World& world, const Vec3& center, const BlastSettings& s, SceneObject* source, int sourceId,
               const BlastDamageCallback& onDamage) {
    // Posted before the early return, so a blast with no physics or no radius is still heard.
    NoiseService::of(world).post(world, center, s.noiseRadius, sourceId, source);
    PhysicsWorld* physics = world.service<PhysicsWorld>();
    if (!physics || s.radius <= 0.0f) return 0;
    // Refs: a damage receiver may switch colliders off (a death) while we walk the list.
    std::vector<Ref<Collider>> reached;
    for (Collider* c : physics->overlapSphere(center, s.radius)) reached.emplace_back(c);
    std::vector<Ref<RigidBody>> pushed;
    int damaged = 0;
    for (const Ref<Collider>& ref : reached) {
        Collider* c = ref.get();
        if (!c) continue;
        SceneObject& obj = c->gameObject();
        if (RigidBody* body = c->attachedRigidbody()) {
            // One push per body, however many of its colliders are in reach.
            bool seen = false;
            for (auto& p : pushed) seen = seen || p.get() == body;
            if (!seen) {
                body->addExplosionForce(s.power, center, s.radius, s.upwardsModifier);
                pushed.emplace_back(body);
            }
        }
        // The default mask 1 << 14 lets only layer 14 through; bodies on other layers have already
        // been pushed.
        if (!(std::uint32_t(s.damageMask) & (1u << unsigned(obj.layer())))) continue;
        Damageable* fighter = obj.getComponentInParent<Damageable>();
        // Asked again for each collider, so once one part's damage kills a fighter, its remaining
        // parts are skipped and not counted.
        if (fighter && !fighter->isAlive()) continue;
        if (onDamage) onDamage(*c);
        if (!ref) continue;  // the callback took the collider away
        if (BlastHooks* hooks = world.service<BlastHooks>()) hooks->onDamage(*ref, sourceId);
        // The hooks may also have removed the collider, and obj must not be used after that.
        if (!ref) continue;
        world.sendMessageUpwards(obj, "Damage", Value(s.damage));
        ++damaged;
    }
    return damaged;
}

}  // namespace fps
