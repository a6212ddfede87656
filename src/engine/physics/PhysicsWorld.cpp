/*
 * Keeps a Bullet dynamics world in step with the scene's colliders, rigid bodies and character
 * movers. Registration fills one Record per scene object, and rebuild() turns that record into
 * proxies, each owning one Bullet object. Every fixed step first pushes poses that code has
 * changed into Bullet, then simulates, copies the poses of moving bodies back to their objects and
 * finally updates the contacts. Pose version numbers tell the two directions apart, so a pose read
 * from Bullet is not pushed back as a teleport. Proxies outside the world's bounds are parked:
 * they still exist but take no part in simulation or queries. Rays, overlaps and sweeps share one
 * filter and read Bullet as it stands, so a pose changed by code shows up after syncTransforms(),
 * moverMoved() or the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldBounds.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

// Climbs the parent chain starting at o itself, so an object counts as being under itself.
bool under(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// Which pairs the broadphase keeps. Bullet's group and mask bits are all taken by the 32 layers,
/// so the rest of the rules (no static pairs, no pairs that can never report) live here.
struct PairFilter : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    // Bullet asks this when two bounding boxes begin to overlap and keeps the pair while they go
    // on overlapping. A change to anything read here therefore has no effect on existing pairs
    // until the object is removed and added again, which is what readd() is for.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsProxy* a = PhysicsProxy::of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsProxy* b = PhysicsProxy::of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->object == b->object) return false;
        // Parts of one figure (a soldier's gun in his own standing capsule, the player's weapons in
        // his mover) would be tested against each other every step for nothing.
        if (under(a->object, b->object) || under(b->object, a->object)) return false;
        if (a->colliders.empty() || b->colliders.empty()) return false;
        if (!layers->collides(a->layer, b->layer)) return false;
        // This comes before the trigger test below, so a trigger without a body ignores other
        // bodiless colliders and pairs just with bodies and movers.
        if (a->kind == PhysicsProxy::Kind::Static && b->kind == PhysicsProxy::Kind::Static) return false;
        // Kinematic against kinematic or static neither responds nor reports: skip the narrowphase.
        return a->trigger || b->trigger || a->dynamic || b->dynamic;
    }
};

/// The query filter shared by rays, overlaps and sweeps.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool triggers = false;
    const SceneObject* ignore = nullptr;
    const SceneObject* ignoreTree = nullptr;  ///< the shooter: none of its parts stops its own ray

    // The query counterpart of PairFilter: Bullet calls it for each candidate before the exact
    // shape test, so a rejected object neither reports a hit nor shortens a ray.
    bool accept(const btCollisionObject* co) const {
        const PhysicsProxy* p = PhysicsProxy::of(co);
        if (!p || p->colliders.empty() || p->object == ignore) return false;
        if (ignoreTree && under(p->object, ignoreTree)) return false;
        if (p->trigger && !triggers) return false;
        // Reads the object's current layer, not the proxy's copy, so a layer change counts for
        // queries before the next sync. With mask 5 (binary 101), layer 2 gives 5 >> 2 = 1 and
        // passes, while layer 1 gives 5 >> 1 = 2, whose lowest bit is 0, and is rejected.
        return (mask >> p->object->layer()) & 1u;
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 normal;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Lowering the closest fraction makes Bullet skip whatever lies farther along the ray, so
        // the last hit accepted is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For a compound shape Bullet puts the child index in m_triangleIndex; for a mesh it is a
        // real triangle number. colliderAt() copes with both, because a proxy with a single
        // collider ignores the index.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

struct AllRays : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* co;
        int child;
        float fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    std::vector<Hit> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Leaves the closest fraction at its starting value, unlike ClosestRay. Hits arrive in no
    // useful order, so raycastAll() sorts them afterwards.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                        float(r.m_hitFraction), n});
        return m_closestHitFraction;  // keep going: every hit counts
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*> found;
    std::unordered_set<const Collider*> seen;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may pass the probe as either of the two objects, so the side that is not the
        // probe is the one found.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        PhysicsProxy* p = PhysicsProxy::of(other->getCollisionObject());
        if (!p) return 0;
        Collider* c = p->colliderAt(other->m_index);
        // One collider can yield several contact points; the set lets it into the result once,
        // while the vector keeps the order of discovery.
        if (c && seen.insert(c).second) found.push_back(c);
        return 0;
    }
};

struct MoverSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    btVector3 direction;
    btVector3 point, normal;
    const btCollisionObject* hitObject = nullptr;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Keeps the nearest hit that opposes the motion. Returning the unchanged fraction for a
    // rejected surface lets the sweep go on to what lies behind it; otherwise a mover standing on
    // a floor could be stopped by that floor while walking along it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we move away from (or along) cannot stop us; starting in contact reports them.
        if (n.dot(direction) > -1e-5f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            point = r.m_hitPointLocal;
            normal = n;
            hitObject = r.m_hitCollisionObject;
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        }
        return m_closestHitFraction;
    }
};

struct DeepestContact : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    float depth = 0.0f;
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet gives penetration as a negative distance, so a distance of -0.03 becomes a depth
        // of 0.03. As depth starts at 0, points that are merely close, with a positive distance,
        // are dropped by the next line.
        float d = -float(cp.getDistance());
        if (d <= depth) return 0;
        depth = d;
        // The normal points from B to A: out of the other solid when we are A.
        push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

/// Wakes every dynamic body whose bounds touch the box (something under or around it changed).
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Colliders without a body and movers are plain collision objects, for which upcast gives
        // null, so they are passed over. Returning true keeps the search going through the rest of
        // the box.
        if (btRigidBody* b = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
            if (!b->isStaticOrKinematicObject()) b->activate(true);
        return true;
    }
};

btTransform transformOf(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

// Bullet multiplies velocity by (1 - damping) to the power of dt, so this damping leaves
// exp(-drag) of the speed after one second. Drag 1 gives about 0.63, which keeps 37% per second.
// The cap of 0.99 is reached at a drag of about 4.6, and higher values change nothing more.
float dragToDamping(float drag) { return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 0.99f); }

}  // namespace

struct PhysicsWorld::Impl {
    World& world;
    LayerMatrix layers;
    // The order of these members matters: the dispatcher takes the config, and the dynamics world
    // takes all four by pointer, so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    ContactTracker contacts;

    // What is registered on one scene object, and the proxies built from it. The proxy pointers
    // are borrowed from the list below and are replaced on every rebuild.
    struct Record {
        std::vector<Collider*> colliders;  ///< in simulation, in the order they came
        RigidBody* body = nullptr;
        std::vector<PhysicsProxy*> proxies;
        bool reportedOutside = false;  ///< said once each time the object leaves the world's bounds
    };
    std::unordered_map<const SceneObject*, Record> records;
    // Owns the proxies. Each one's index must match its slot here, since destroyProxy() uses it to
    // remove without searching. The proxies live on the heap, so growth of the vector leaves
    // pointers to them valid.
    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::unordered_set<const Component*> warned;

    Impl(World& w, LayerMatrix l) : world(w), layers(std::move(l)) {
        // The filter points at this member, so new layers must be assigned into it, as setLayers()
        // does, for the filter to see them.
        filter.layers = &layers;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Static bounds are refreshed by hand when code moves them; skip them every step.
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.setGravity(btVector3(0, -9.81f, 0));
    }
    // Goes through destroyProxy() while the dynamics world is still alive, so that Bullet lets go
    // of each object before it is freed and colliders and bodies lose their pointers to it. Those
    // still attached must therefore outlive this service. Taking the last proxy each time avoids
    // the swap.
    ~Impl() {
        while (!proxies.empty()) destroyProxy(proxies.back().get());
    }

    void warnOnce(const Component& c, const std::string& text) {
        if (warned.insert(&c).second) world.log().warning(text);
    }

    // ---- poses ----
    btTransform poseOf(const PhysicsProxy& p) const {
        // The pose depends on where the shape's offset is kept. A mover stays upright and its
        // offset is not rotated. A body sits at its object's origin, as the offsets are in the
        // compound's children. A lone collider turns its offset with the object: offset (0, 1, 0)
        // under a 90 degree turn about z puts the shape at (-1, 0, 0) from the origin.
        const SceneObject& o = *p.object;
        switch (p.kind) {
            case PhysicsProxy::Kind::Mover:
                return transformOf(o.position() + p.colliders[0]->shapeOffset(p.scale), Quat(1, 0, 0, 0));
            case PhysicsProxy::Kind::Body: return transformOf(o.position(), o.rotation());
            case PhysicsProxy::Kind::Static:
            default: {
                Quat q = o.rotation();
                return transformOf(o.position() + q * p.colliders[0]->shapeOffset(p.scale), q);
            }
        }
    }

    // ---- the world's bounds ----
    bool insideWorldNow(const PhysicsProxy& p) const {
        // Tests both corners of the bounding box, so an object that is partly across the limit
        // already counts as outside.
        btVector3 mn, mx;
        p.co->getCollisionShape()->getAabb(p.co->getWorldTransform(), mn, mx);
        return insideWorld(toVec3(mn)) && insideWorld(toVec3(mx));
    }

    /// Takes the proxy out of Bullet (or keeps it out) while it lies outside the world's bounds.
    void park(PhysicsProxy& p) {
        if (!p.parked) {
            // The neighbours must be woken before the removal, which destroys the broadphase
            // handle holding the bounds. A proxy built outside the world was never added and has
            // no handle, so there is nobody to wake.
            if (const btBroadphaseProxy* h = p.co->getBroadphaseHandle()) wakeAround(h->m_aabbMin, h->m_aabbMax);
            dynamics.removeCollisionObject(p.co.get());
            p.parked = true;
        }
        // The flag sits on the record, not the proxy, so an object that is rebuilt while outside
        // is not reported again. addToBullet() clears it on return.
        auto it = records.find(p.object);
        if (it == records.end() || it->second.reportedOutside) return;
        it->second.reportedOutside = true;
        const Vec3 at = toVec3(p.co->getWorldTransform().getOrigin());
        const Component& who = p.body ? static_cast<const Component&>(*p.body) : *p.colliders.front();
        world.log().error(fmt::format("physics: {} at ({}, {}, {}) lies outside the world (±{} km): it is left out "
                                      "of the physics world until it comes back",
                                      who.describe(), at.x, at.y, at.z, kWorldLimit / 1000.0f));
    }

    void place(PhysicsProxy& p) {
        btTransform t = poseOf(p);
        btCollisionObject* co = p.co.get();
        if (p.kind == PhysicsProxy::Kind::Body) {
            auto* body = static_cast<btRigidBody*>(co);
            // Bullet reads a kinematic body's motion state at the next step and derives its
            // velocity from the change. The world transform is set as well, so queries made before
            // that step find the body at its new pose.
            if (p.motion) p.motion->setWorldTransform(t);
            body->setWorldTransform(t);
            if (p.dynamic) {
                // Moved by code: a teleport, velocity kept.
                body->setInterpolationWorldTransform(t);
                body->activate(true);
            }
        } else {
            co->setWorldTransform(t);
        }
        // From here there are three ways on: out of bounds parks the proxy, a parked proxy that is
        // back inside is added again, and otherwise the bounds are refreshed at once so queries
        // before the next step look in the right place.
        if (!insideWorldNow(p)) return park(p);
        if (p.parked) return addToBullet(p);
        dynamics.updateSingleAabb(co);
    }

    void wakeAround(const btVector3& mn, const btVector3& mx) {
        // The margin of 0.05 catches bodies that rest against the box without quite overlapping
        // it.
        btVector3 pad(0.05f, 0.05f, 0.05f);
        WakeBodies wake;
        broadphase.aabbTest(mn - pad, mx + pad, wake);
    }
    void wakeAround(btCollisionObject* co) {
        btVector3 mn, mx;
        co->getCollisionShape()->getAabb(co->getWorldTransform(), mn, mx);
        wakeAround(mn, mx);
    }

    // ---- proxies ----
    PhysicsProxy* adopt(std::unique_ptr<PhysicsProxy> p) {
        p->index = proxies.size();
        // Must be set before the object is added to Bullet: adding it can call the pair filter
        // straight away, and that rejects an object without a proxy.
        p->co->setUserPointer(p.get());
        proxies.push_back(std::move(p));
        return proxies.back().get();
    }

    void destroyProxy(PhysicsProxy* p) {
        if (p->body && p->kind == PhysicsProxy::Kind::Body) {
            auto* b = static_cast<btRigidBody*>(p->co.get());
            if (p->dynamic) {
                // Saves the velocities in the component, from where makeBodyProxy() restores them.
                // Without this, a rebuild in mid-flight, caused for instance by adding a collider,
                // would stop the body or give it back an old speed.
                p->body->velocity_ = toVec3(b->getLinearVelocity());
                p->body->angularVelocity_ = toVec3(b->getAngularVelocity());
            }
            p->body->proxy_ = nullptr;
        }
        for (Collider* c : p->colliders)
            if (c->proxy_ == p) {
                c->proxy_ = nullptr;
                c->childIndex_ = -1;
            }
        if (!p->parked) {
            // The object is removed first, and its bounds are then computed from the shape, so the
            // wake call reaches the neighbours but not the object itself.
            dynamics.removeCollisionObject(p->co.get());
            wakeAround(p->co.get());
        }
        size_t i = p->index;
        if (i != proxies.size() - 1) {
            // Fills the gap with the last proxy and corrects its index, so removal needs no
            // shifting but changes the list's order. Because of this, code that is looping over
            // the list must not destroy proxies; sync() puts off its rebuilds for that reason.
            std::swap(proxies[i], proxies.back());
            proxies[i]->index = i;
        }
        // Frees the proxy, so p must not be used after this.
        proxies.pop_back();
    }

    void addToBullet(PhysicsProxy& p) {
        // The single way into Bullet, for new proxies, for parked ones coming back and for
        // readd(). The pose must already be set, because the bounds check uses it.
        if (!insideWorldNow(p)) return park(p);
        p.parked = false;
        if (auto it = records.find(p.object); it != records.end() && it->second.reportedOutside) {
            it->second.reportedOutside = false;
            world.log().info("physics: " + p.object->path() + " is back inside the world");
        }
        // Group and mask let everything through: the pair filter and the query filters decide.
        int all = int(btBroadphaseProxy::AllFilter);
        if (p.kind == PhysicsProxy::Kind::Body) {
            auto* body = static_cast<btRigidBody*>(p.co.get());
            dynamics.addRigidBody(body, all, all);
            if (p.body && !p.body->useGravity()) body->setGravity(btVector3(0, 0, 0));
        } else {
            dynamics.addCollisionObject(p.co.get(), all, all);
        }
        wakeAround(p.co.get());
    }

    PhysicsProxy* makeColliderProxy(Collider& c, const Vec3& scale) {
        std::unique_ptr<btCollisionShape> shape = c.createShape(scale);
        if (!shape) {
            warnOnce(c, c.describe() + ": nothing to collide with (no triangles); it stays out of the physics world");
            return nullptr;
        }
        auto p = std::make_unique<PhysicsProxy>();
        bool mover = dynamic_cast<CharacterMover*>(&c) != nullptr;
        p->kind = mover ? PhysicsProxy::Kind::Mover : PhysicsProxy::Kind::Static;
        p->object = &c.gameObject();
        p->colliders = {&c};
        p->trigger = !mover && c.isTrigger();
        p->layer = p->object->layer();
        p->scale = scale;
        // The pose below is taken from the object as it is now, so recording its version keeps the
        // next sync() from placing the proxy again.
        p->poseVersion = p->object->poseVersion();
        p->shape = std::move(shape);
        p->co = std::make_unique<btCollisionObject>();
        p->co->setCollisionShape(p->shape.get());
        int flags = mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p->co->setCollisionFlags(flags);
        // Keeps Bullet from putting the mover to sleep while it stands still.
        if (mover) p->co->setActivationState(DISABLE_DEACTIVATION);
        p->co->setWorldTransform(poseOf(*p));
        PhysicsProxy* raw = adopt(std::move(p));
        c.proxy_ = raw;
        c.childIndex_ = 0;
        addToBullet(*raw);
        return raw;
    }

    PhysicsProxy* makeBodyProxy(RigidBody& rb, const std::vector<Collider*>& cols, const Vec3& scale) {
        auto p = std::make_unique<PhysicsProxy>();
        p->kind = PhysicsProxy::Kind::Body;
        p->object = &rb.gameObject();
        p->body = &rb;
        p->dynamic = !rb.isKinematic();
        p->layer = p->object->layer();
        p->scale = scale;
        p->poseVersion = p->object->poseVersion();
        auto compound = std::make_unique<btCompoundShape>(false);
        for (Collider* c : cols) {
            std::unique_ptr<btCollisionShape> child = c->createShape(scale);
            // A collider without a shape is skipped before any index is given out, so that
            // colliders, children and the compound's own child list stay in the same order.
            // colliderAt() and colliderBounds() depend on that match.
            if (!child) continue;
            btTransform local(btQuaternion::getIdentity(), toBt(c->shapeOffset(scale)));
            compound->addChildShape(local, child.get());
            c->childIndex_ = int(p->colliders.size());
            p->colliders.push_back(c);
            p->children.push_back(std::move(child));
        }
        if (p->colliders.empty()) {
            // A body without colliders still falls; the pair and query filters ignore it.
            p->shape = std::make_unique<btSphereShape>(0.01f);
        } else {
            p->shape = std::move(compound);
        }
        // Bullet treats mass 0 as immovable, so a dynamic body gets at least 0.0001, while a
        // kinematic one is given 0 on purpose. Nothing shifts the children, so the object's origin
        // is the centre of mass.
        float mass = p->dynamic ? std::max(rb.mass(), 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (p->dynamic) p->shape->calculateLocalInertia(mass, inertia);
        btTransform start = poseOf(*p);
        // Just kinematic bodies get a motion state, as Bullet learns their movement from it.
        // Dynamic bodies start from m_startWorldTransform below and writeBack() reads their world
        // transform directly.
        if (!p->dynamic) p->motion = std::make_unique<btDefaultMotionState>(start);
        btRigidBody::btRigidBodyConstructionInfo info(mass, p->motion.get(), p->shape.get(), inertia);
        info.m_startWorldTransform = start;
        info.m_linearDamping = dragToDamping(rb.drag());
        info.m_angularDamping = dragToDamping(rb.angularDrag());
        auto body = std::make_unique<btRigidBody>(info);
        if (p->dynamic) {
            if (rb.freezeRotation()) body->setAngularFactor(0.0f);
            if (!rb.useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setLinearVelocity(toBt(rb.velocity_));
            body->setAngularVelocity(toBt(rb.angularVelocity_));
            // Small fast things (thrown guns, debris) would tunnel through thin walls.
            btVector3 mn, mx;
            p->shape->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 ext = mx - mn;
            float smallest = std::min(ext.x(), std::min(ext.y(), ext.z()));
            // Both values follow the thinnest side of the bounds. If that is 0.2, a body moving
            // more than 0.1 in one step is swept with a sphere of radius 0.05, which is small
            // enough to stay inside the shape.
            body->setCcdMotionThreshold(0.5f * smallest);
            body->setCcdSweptSphereRadius(0.25f * smallest);
        } else {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would no longer have its motion state read, so it must
            // stay awake even when it does not move.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        p->co = std::move(body);
        PhysicsProxy* raw = adopt(std::move(p));
        for (Collider* c : raw->colliders) c->proxy_ = raw;
        rb.proxy_ = raw;
        addToBullet(*raw);
        return raw;
    }

    /// Tears down and rebuilds every proxy of an object: cheap, rare, and always consistent.
    /// Zone pairs are keyed by collider, so they survive the rebuild.
    void rebuild(const SceneObject* obj) {
        // Does nothing for an object without a record. When neither colliders nor a body remain,
        // the record goes too. Proxies made earlier for this object are freed here, so pointers to
        // them must not be held across a call.
        auto it = records.find(obj);
        if (it == records.end()) return;
        Record& rec = it->second;
        for (PhysicsProxy* p : rec.proxies) destroyProxy(p);
        rec.proxies.clear();
        if (rec.colliders.empty() && !rec.body) {
            records.erase(it);
            return;
        }
        // Shapes are built with the scale already applied, which is why a change of scale needs a
        // rebuild and not just a new pose. The absolute value lets mirrored objects, with a
        // negative scale, have positive sizes.
        Vec3 scale = glm::abs(obj->lossyScale());
        std::vector<Collider*> inBody, alone;
        for (Collider* c : rec.colliders) {
            // Triggers stay out of the compound because the no-response flag applies to a whole
            // Bullet object. They get a proxy of their own, which sync() moves along with the
            // object.
            if (rec.body && c->canJoinBody() && !c->isTrigger()) {
                inBody.push_back(c);
            } else {
                if (rec.body && !rec.body->isKinematic() && !c->canJoinBody() && !dynamic_cast<CharacterMover*>(c))
                    warnOnce(*c, c->describe() + ": a mesh collider cannot move with a dynamic body; it stays where "
                                                 "its object is");
                alone.push_back(c);
            }
        }
        if (rec.body) rec.proxies.push_back(makeBodyProxy(*rec.body, inBody, scale));
        for (Collider* c : alone)
            if (PhysicsProxy* p = makeColliderProxy(*c, scale)) rec.proxies.push_back(p);
    }

    void readd(PhysicsProxy& p) {
        // A parked proxy is not in Bullet. Its new layer is already stored and takes effect when
        // it is added again.
        if (p.parked) return;
        dynamics.removeCollisionObject(p.co.get());
        addToBullet(p);
    }

    void sync() {
        // Rebuilding adds and removes entries in the list being walked, so objects with a new
        // scale are collected first and rebuilt after the loop.
        std::vector<const SceneObject*> reshaped;
        for (auto& up : proxies) {
            PhysicsProxy& p = *up;
            if (p.object->layer() != p.layer) {
                p.layer = p.object->layer();
                readd(p);
            }
            unsigned v = p.object->poseVersion();
            // An equal version means that nothing has moved the object since its pose was last
            // pushed or read, so resting objects cost one comparison.
            if (v == p.poseVersion) continue;
            if (p.kind != PhysicsProxy::Kind::Mover) {
                Vec3 s = glm::abs(p.object->lossyScale());
                if (glm::length(s - p.scale) > 1e-4f) {
                    reshaped.push_back(p.object);
                    // The version is left as it is, since this proxy is about to be replaced by
                    // one that records the current version.
                    continue;
                }
            }
            place(p);
            p.poseVersion = v;
        }
        // An object with several proxies is collected once for each; sorting brings the copies
        // together so that it is rebuilt once.
        std::sort(reshaped.begin(), reshaped.end());
        reshaped.erase(std::unique(reshaped.begin(), reshaped.end()), reshaped.end());
        for (const SceneObject* o : reshaped) rebuild(o);
    }

    void writeBack() {
        for (auto& up : proxies) {
            PhysicsProxy& p = *up;
            // Sleeping bodies have not moved and parked ones are not simulated, so their objects
            // are left alone.
            if (p.kind != PhysicsProxy::Kind::Body || !p.dynamic || p.parked || !p.co->isActive()) continue;
            const btTransform& t = p.co->getWorldTransform();
            p.object->setPosition(toVec3(t.getOrigin()));
            p.object->setRotation(toQuat(t.getRotation()));
            // Taken after both setters, so that sync() does not mistake Bullet's own result for a
            // move by code. Otherwise place() would wake the body at every step and it could not
            // come to rest.
            p.poseVersion = p.object->poseVersion();
            // A body that falls or flies out of the world stops there.
            if (!insideWorldNow(p)) park(p);
        }
    }

    QueryFilter moverFilter(const CharacterMover& m) const {
        // Starts from a filter that leaves triggers out, so a mover passes through them. It
        // collides with what the matrix allows for its layer, apart from its own object.
        QueryFilter f;
        f.mask = layers.maskFor(m.gameObject().layer());
        f.ignore = &m.gameObject();
        return f;
    }
};

// ---------------------------------------------------------------- the service

PhysicsWorld::PhysicsWorld(World& world, LayerMatrix layers) : impl_(std::make_unique<Impl>(world, std::move(layers))) {}
PhysicsWorld::~PhysicsWorld() = default;

const LayerMatrix& PhysicsWorld::layers() const { return impl_->layers; }

void PhysicsWorld::setLayers(LayerMatrix layers) {
    impl_->layers = std::move(layers);
    // Pairs that already exist were accepted under the old matrix; adding each proxy again makes
    // Bullet ask the filter anew.
    for (auto& p : impl_->proxies) impl_->readd(*p);
}

Vec3 PhysicsWorld::gravity() const { return toVec3(impl_->dynamics.getGravity()); }

// Bodies that are parked miss this call and receive the current gravity when addRigidBody() takes
// them back.
void PhysicsWorld::setGravity(const Vec3& g) {
    // Bullet hands the new gravity only to awake bodies.
    for (auto& p : impl_->proxies)
        if (p->dynamic) p->co->activate(true);
    impl_->dynamics.setGravity(toBt(g));
    for (auto& p : impl_->proxies)
        if (p->dynamic && p->body && !p->body->useGravity()) static_cast<btRigidBody*>(p->co.get())->setGravity(btVector3(0, 0, 0));
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
    return raycastSkipping(origin, direction, hit, nullptr, maxDistance, mask, triggers);
}

// The direction may have any length and distances are in world units. On a true result hit holds
// the nearest accepted collider; if the ray meets nothing, hit keeps its old contents.
bool PhysicsWorld::raycastSkipping(const Vec3& origin, const Vec3& direction, RaycastHit& hit, const SceneObject* skip,
                                   float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-9f) || !(maxDistance > 0.0f)) return false;
    Vec3 dir = direction / len;
    float dist = std::min(maxDistance, kMaxRayDistance);
    btVector3 from = toBt(origin), to = toBt(origin + dir * dist);
    ClosestRay cb;
    cb.filter.mask = mask;
    cb.filter.triggers = triggers == QueryTriggers::Include;
    cb.filter.ignoreTree = skip;
    impl_->dynamics.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    PhysicsProxy* p = PhysicsProxy::of(cb.m_collisionObject);
    hit.collider = p->colliderAt(cb.child);
    hit.object = p->object;
    hit.body = p->kind == PhysicsProxy::Kind::Body ? p->body : nullptr;
    // Bullet's fraction covers the shortened ray, not maxDistance as passed in. A fraction of 0.25
    // on a 100 unit ray means 25 units.
    hit.distance = float(cb.m_closestHitFraction) * dist;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(toVec3(cb.normal));
    return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0.0f)) return out;
    Vec3 dir = direction / len;
    float dist = std::min(maxDistance, kMaxRayDistance);
    AllRays cb;
    cb.filter.mask = mask;
    cb.filter.triggers = triggers == QueryTriggers::Include;
    impl_->dynamics.rayTest(toBt(origin), toBt(origin + dir * dist), cb);
    // The sort must come before the loop below: it makes the first hit seen for a collider its
    // nearest, and it gives the result in order of distance.
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::unordered_set<const Collider*> seen;
    for (auto& h : cb.hits) {
        PhysicsProxy* p = PhysicsProxy::of(h.co);
        Collider* c = p->colliderAt(h.child);
        // A mesh is crossed at several triangles: the nearest one stands for the collider.
        if (!c || !seen.insert(c).second) continue;
        RaycastHit r;
        r.collider = c;
        r.object = p->object;
        r.body = p->kind == PhysicsProxy::Kind::Body ? p->body : nullptr;
        r.distance = h.fraction * dist;
        r.point = origin + dir * r.distance;
        r.normal = glm::normalize(toVec3(h.normal));
        out.push_back(r);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    // The sphere and its probe live on the stack and are not added to the world; contactTest()
    // just compares them with what is there. A zero or negative radius becomes a tiny sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector cb;
    cb.filter.mask = mask;
    cb.filter.triggers = triggers == QueryTriggers::Include;
    cb.self = &probe;
    impl_->dynamics.contactTest(&probe, cb);
    return cb.found;
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::onFixedStep(World&, float fixedDt) {
    // With time stopped nothing runs, not even the pose sync; a caller that needs fresh poses for
    // queries then uses syncTransforms().
    if (!(fixedDt > 0.0f)) return;
    // The order is fixed: poses set by code go in before the step, the speeds before impact are
    // saved because the step overwrites them, and contacts are handled once the objects have their
    // new poses.
    impl_->sync();
    for (auto& p : impl_->proxies)
        if (p->dynamic) p->velocityBefore = toVec3(static_cast<btRigidBody*>(p->co.get())->getLinearVelocity());
    // One Bullet step of exactly the world's fixed step: slow motion shortens it.
    impl_->dynamics.stepSimulation(fixedDt, 0, fixedDt);
    impl_->writeBack();
    impl_->contacts.update(impl_->dispatcher);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
    auto& rec = impl_->records[&c.gameObject()];
    // Adding the same collider twice keeps one entry but still rebuilds the object.
    if (std::find(rec.colliders.begin(), rec.colliders.end(), &c) == rec.colliders.end()) rec.colliders.push_back(&c);
    impl_->rebuild(&c.gameObject());
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto it = impl_->records.find(&c.gameObject());
    if (it != impl_->records.end()) {
        auto& cols = it->second.colliders;
        // Must happen before the rebuild, which makes proxies from whatever is in this list.
        cols.erase(std::remove(cols.begin(), cols.end(), &c), cols.end());
        impl_->rebuild(&c.gameObject());
    }
    // Last: the exits run game code, which may change the world again.
    impl_->contacts.drop(c);
}

void PhysicsWorld::colliderChanged(Collider& c, bool kindChanged) {
    // All colliders of the object are rebuilt, not just this one, since it may have to move
    // between the body's compound and a proxy of its own.
    impl_->rebuild(&c.gameObject());
    if (kindChanged) impl_->contacts.drop(c);
}

void PhysicsWorld::addBody(RigidBody& b) {
    auto& rec = impl_->records[&b.gameObject()];
    // There is one body per object, and a later one replaces the earlier. The rebuild moves the
    // solid colliders that can join it from their own proxies into its compound.
    rec.body = &b;
    impl_->rebuild(&b.gameObject());
}

void PhysicsWorld::removeBody(RigidBody& b) {
    auto it = impl_->records.find(&b.gameObject());
    // Removing a body that has since been replaced must not take away its successor.
    if (it == impl_->records.end() || it->second.body != &b) return;
    it->second.body = nullptr;
    impl_->rebuild(&b.gameObject());
}

void PhysicsWorld::bodyChanged(RigidBody& b) {
    // A body that is not in the simulation needs no work here: its settings are read when its
    // proxy is made.
    if (b.proxy_) impl_->rebuild(&b.gameObject());
}

bool PhysicsWorld::colliderBounds(const Collider& c, Vec3& min, Vec3& max) const {
    PhysicsProxy* p = c.proxy_;
    // Without a proxy, or while it is parked, there are no bounds to give; min and max are then
    // left untouched.
    if (!p || p->parked) return false;
    btVector3 mn, mx;
    const btTransform& t = p->co->getWorldTransform();
    if (p->kind == PhysicsProxy::Kind::Body && !p->colliders.empty()) {
        auto* compound = static_cast<btCompoundShape*>(p->shape.get());
        int i = c.childIndex_;
        // The proxy's transform is the body's, so the child's own offset has to be applied on top.
        // Other kinds already have the offset in their pose.
        compound->getChildShape(i)->getAabb(t * compound->getChildTransform(i), mn, mx);
    } else {
        p->shape->getAabb(t, mn, mx);
    }
    min = toVec3(mn);
    max = toVec3(mx);
    return true;
}

// ---------------------------------------------------------------- the mover's helpers

bool PhysicsWorld::sweepMover(const CharacterMover& mover, const Vec3& from, const Vec3& motion, SweepHit& hit) const {
    float len = glm::length(motion);
    if (len < 1e-7f) return false;
    float r = mover.radius();
    // Bullet's capsule height is the distance between the centres of its two end spheres. A mover
    // 1.8 tall with radius 0.3 gives 1.2; one shorter than its own width becomes a plain sphere.
    btCapsuleShape capsule(r, std::max(0.0f, mover.height() - 2.0f * r));
    MoverSweep cb;
    cb.filter = impl_->moverFilter(mover);
    cb.direction = toBt(motion / len);
    btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(from + motion));
    // `from` is the capsule's centre. On a hit, the fraction times the motion's length is how far
    // the mover can go before touching.
    impl_->dynamics.convexSweepTest(&capsule, a, b, cb, 0.0f);
    if (!cb.hitObject) return false;
    PhysicsProxy* p = PhysicsProxy::of(cb.hitObject);
    hit.distance = float(cb.m_closestHitFraction) * len;
    hit.point = toVec3(cb.point);
    hit.normal = glm::normalize(toVec3(cb.normal));
    hit.collider = p ? p->colliderAt(cb.child) : nullptr;
    return true;
}

Vec3 PhysicsWorld::depenetrateMover(const CharacterMover& mover, const Vec3& center) const {
    float r = mover.radius();
    btCapsuleShape capsule(r, std::max(0.0f, mover.height() - 2.0f * r));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    Vec3 c = center;
    // Getting out of one solid can push the capsule into another, as in a corner, so the test is
    // repeated from the new place. Each pass resolves the deepest contact, and after four passes
    // the position is returned even if some overlap remains.
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(c)));
        DeepestContact cb;
        cb.filter = impl_->moverFilter(mover);
        cb.self = &probe;
        impl_->dynamics.contactTest(&probe, cb);
        if (cb.depth < 1e-4f) break;
        // Goes slightly past the surface: a depth of 0.1 moves the centre by 0.1001, so that the
        // next pass does not find the same contact again.
        c += toVec3(cb.push) * (cb.depth + 1e-4f);
    }
    return c;
}

void PhysicsWorld::moverMoved(CharacterMover& mover) {
    PhysicsProxy* p = mover.proxy_;
    if (!p) return;
    // Updates Bullet at once, so queries made later in the same step see the mover where it now
    // stands. Storing the version then spares sync() from placing it a second time.
    impl_->place(*p);
    p->poseVersion = p->object->poseVersion();
}

int PhysicsWorld::colliderCount() const {
    int n = 0;
    // Counts colliders, not proxies: a body with three solid colliders adds 3, one without any
    // adds 0, and parked proxies are left out.
    for (auto& p : impl_->proxies) n += p->parked ? 0 : int(p->colliders.size());
    return n;
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return impl_->dynamics; }

}  // namespace fps
