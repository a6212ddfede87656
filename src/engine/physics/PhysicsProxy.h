#pragma once
// Internal to the physics folder: one Bullet collision object and what it stands for. Included by
// .cpp files only, so Bullet stays out of the engine's public headers.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/Math.h"

namespace fps {

class SceneObject;
class Collider;
class RigidBody;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct PhysicsProxy {
    enum class Kind {
        Static,  ///< a collider without a body: never simulated, follows its object when code moves it
        Body,    ///< a RigidBody with the object's solid colliders as one compound shape
        Mover,   ///< a CharacterMover's upright capsule
    };

    Kind kind = Kind::Static;
    SceneObject* object = nullptr;  ///< valid while the proxy exists (removed before the object is freed)
    std::vector<Collider*> colliders;  ///< compound child order for bodies; one for the others
    RigidBody* body = nullptr;
    bool trigger = false;
    bool dynamic = false;  ///< a non-kinematic body
    bool parked = false;   ///< outside the world's bounds: kept, but not in Bullet until it comes back
    int layer = 0;
    unsigned poseVersion = 0;  ///< the object's pose version last pushed to (or read from) Bullet
    Vec3 scale{1, 1, 1};
    Vec3 velocityBefore{0, 0, 0};  ///< linear velocity before the last step (collision reports)
    size_t index = 0;              ///< position in the world's proxy list

    // Declared so that the collision object goes first, then what it points at.
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btMotionState> motion;
    std::unique_ptr<btCollisionObject> co;

    Collider* colliderAt(int childIndex) const {
        if (colliders.size() == 1) return colliders[0];
        if (childIndex < 0 || size_t(childIndex) >= colliders.size()) return nullptr;
        return colliders[size_t(childIndex)];
    }
    static PhysicsProxy* of(const btCollisionObject* co) {
        return co ? static_cast<PhysicsProxy*>(co->getUserPointer()) : nullptr;
    }
};

}  // namespace fps
