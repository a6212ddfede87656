#pragma once
// The base of every collider: a solid or a trigger volume on the object's layer. While it is enabled
// on an active object it takes part in the physics world; a RigidBody on the same object makes the
// object's solid colliders one moving body, otherwise the collider is static and follows its object
// when code moves it.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

class btCollisionShape;

namespace fps {

class PhysicsWorld;
class RigidBody;
class Shape;
struct PhysicsProxy;
struct TriangleSoup;

class Collider : public Component {
public:
    ~Collider() override;

    /// Triggers do not push or stop anything; they report zone entries and exits.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// Offset of the collider from the object's origin, in the object's (scaled) space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    /// The body that moves this collider, if any (a RigidBody on the same object).
    RigidBody* attachedRigidbody() const;
    /// Whether the collider is part of the physics world now.
    bool inSimulation() const;
    /// World-space bounds as the physics world sees them; false when not in the simulation (also
    /// while its object is outside the world's bounds).
    bool worldBounds(Vec3& min, Vec3& max) const;

    /// The collider's surface in world space, outward-facing triangles (the navigation mesh reads it).
    virtual void appendTriangles(TriangleSoup& out) const = 0;

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

    // ---- used by the physics world ----
    /// The Bullet shape for the object's scale (absolute values), centred on the collider.
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
    /// Where the shape sits relative to the object's origin, for the object's scale.
    virtual Vec3 shapeOffset(const Vec3& scale) const;
    /// Mesh colliders and movers stay separate from a body's compound shape.
    virtual bool canJoinBody() const { return true; }
    PhysicsProxy* proxy() const { return proxy_; }
    int childIndex() const { return childIndex_; }

    template <class T>
    static void reflectCollider(ClassBuilder<T>& c) {
        c.template property<bool>("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
        c.template property<Vec3>("center", &Collider::center, &Collider::setCenter);
    }

protected:
    /// Call after a change of size: the physics world rebuilds the shape (zones stay entered).
    void shapeChanged();
    /// The view Shape on the same object, for sizes left unconfigured.
    const Shape* viewShape() const;
    PhysicsWorld* physics() const;
    /// The object's world matrix with the collider's offset applied (no extra scale).
    Mat4 colliderMatrix() const;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    PhysicsProxy* proxy_ = nullptr;
    int childIndex_ = -1;
    bool registered_ = false;
};

}  // namespace fps
