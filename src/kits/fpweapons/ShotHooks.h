#pragma once
// The game's rules inside a shot, one set per world (every ShotCaster of the world runs it, the
// subscribers of a hook in the order they subscribed). Each ray hit is sorted by its collider's tag
// before its damage is dealt:
//   "Headshot" on a live fighter, headshot flag clear: the ray's damage and force become the
//       caster's headshotDamage and headshotForce (for this ray only), onHeadshot runs, then the
//       flag is set and "AutoIsOneHSDisabler" clears it 1.5 s later (scaled time);
//   "HitBox" on a live fighter: onBodyHit runs;
//   "Barrel": onBarrelHit runs;   "DemoEnemy": onDemoEnemyHit runs.
// Then "Damage" goes upwards from the hit object with the ray's damage (a float) and a body there
// is pushed at the hit point by the ray's force. Parts of a dead fighter (see Damageable) run no
// headshot or body hook. A subscriber may change the ray's damage and force; the next subscriber
// and the damage see the change.
#include "platform/EngineService.h"
#include "platform/HookList.h"
#include "platform/Math.h"

namespace fps {

class ShotCaster;
class SceneObject;
class World;
class Collider;
class RigidBody;

/// One ray's hit as the hooks see it.
struct ShotHit {
    SceneObject* object = nullptr;  ///< the collider's object (valid for the rest of the frame)
    Collider* collider = nullptr;
    RigidBody* body = nullptr;      ///< the body moved by the hit, if any
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 direction{0, 0, 1};        ///< the ray's direction
    float distance = 0.0f;
    /// What this ray deals; a hook may change both for this ray alone.
    float damage = 0.0f;
    float force = 0.0f;
    /// False when the hit part belongs to a fighter that is already dead.
    bool targetAlive = true;
};

class ShotHooks : public EngineService {
public:
    /// The world's set, made by the first call (the kit itself only looks it up, never makes it).
    static ShotHooks& of(World& world);

    /// A counted headshot: at most one per weapon within its headshot gate (the headshot's values).
    HookList<ShotCaster&, ShotHit&> onHeadshot;
    /// Every ray that strikes a live target's head, counted or not, before its "Damage".
    HookList<ShotCaster&, ShotHit&> onHeadHit;
    HookList<ShotCaster&, ShotHit&> onBodyHit;
    HookList<ShotCaster&, ShotHit&> onBarrelHit;
    HookList<ShotCaster&, ShotHit&> onDemoEnemyHit;
    /// Every frame of the current weapon: whether its forward ray (range, hit mask) is on an object
    /// of the enemy layer (the crosshair's look).
    HookList<ShotCaster&, bool> onAimOverEnemy;
    /// Before a weapon of the world acts on the "Fire" input (or fires by itself on an aimed-at
    /// enemy) in its frame: a subscriber clears `allowed` to have the trigger ignored this frame.
    /// Direct calls of Fire() are not asked.
    HookList<bool&> onFireInput;

    /// Whether the world's rules let the "Fire" input through now (true with no set or subscriber).
    static bool fireInputAllowed(World& world);
};

}  // namespace fps
