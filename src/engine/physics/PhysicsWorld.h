#pragma once
// The physics engine service on Bullet. Colliders, bodies and movers register themselves while they
// are enabled on active objects. Each fixed step (the world's fixedDeltaTime, whatever it is at the
// time) it pushes poses changed by code into Bullet, steps the simulation, writes dynamic bodies'
// poses back to their objects, and reports zone entries and exits and collision starts to the
// onZoneEnter, onZoneExit and onHit hooks of the components on both objects.
//
// Colliders of one figure never pair: an object does not meet its ancestors or descendants.
//
// Zones: a pair is inside from the first step its shapes overlap until the step they no longer
// touch. A collider that leaves the simulation (its object deactivated or destroyed, the collider
// disabled) ends its pairs at once: the other side hears onZoneExit before the call returns, and
// never twice. Static colliders do not report to each other: one side must be a body or a mover.
//
// Queries see the world as of the last physics step, plus mover moves and colliders added since;
// call syncTransforms() first to see objects moved by code in the same frame.
#include <memory>
#include <vector>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"
#include "platform/EngineService.h"
#include "platform/Math.h"

class btDiscreteDynamicsWorld;

namespace fps {

class World;
class SceneObject;
class Collider;
class RigidBody;
class CharacterMover;

/// Where a capsule sweep stopped.
struct SweepHit {
    float distance = 0.0f;  ///< along the motion
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Collider* collider = nullptr;
};

class PhysicsWorld final : public EngineService {
public:
    static constexpr float kMaxRayDistance = 10000.0f;

    explicit PhysicsWorld(World& world, LayerMatrix layers = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const LayerMatrix& layers() const;
    /// Replaces the matrix; pairs are filtered again from the next step.
    void setLayers(LayerMatrix layers);
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // ---- queries ----
    /// The nearest hit along the ray within maxDistance on the masked layers.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                 LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// raycast, passing through every collider at or under `skip` (a shooter's own parts).
    bool raycastSkipping(const Vec3& origin, const Vec3& direction, RaycastHit& hit, const SceneObject* skip,
                         float maxDistance = kMaxRayDistance, LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Every collider the ray crosses, one hit each, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
                                       LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Every collider that touches the sphere, once each.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Pushes every pose changed by code into Bullet now (the fixed step does it anyway).
    void syncTransforms();

    // ---- the frame ----
    void onFixedStep(World& world, float fixedDt) override;

    // ---- used by the physics components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    /// A collider's shape (or, with kindChanged, its trigger flag) changed: rebuild, keeping its zones.
    void colliderChanged(Collider& c, bool kindChanged);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    /// A body's kinematic flag, mass or settings changed.
    void bodyChanged(RigidBody& b);
    bool colliderBounds(const Collider& c, Vec3& min, Vec3& max) const;
    /// Sweeps the mover's capsule from `from` (capsule centre) along `motion`, against solid
    /// colliders on layers that collide with the mover's; ignores its own object and surfaces it
    /// moves away from.
    bool sweepMover(const CharacterMover& mover, const Vec3& from, const Vec3& motion, SweepHit& hit) const;
    /// Pushes a capsule centre out of whatever solid it overlaps (a few iterations).
    Vec3 depenetrateMover(const CharacterMover& mover, const Vec3& center) const;
    /// The mover moved its object: place its capsule now.
    void moverMoved(CharacterMover& mover);

    /// Number of colliders in the simulation.
    int colliderCount() const;
    /// The Bullet world (benchmarks compare against it).
    btDiscreteDynamicsWorld& bulletWorld();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fps
