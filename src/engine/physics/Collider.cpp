/*
 * Keeps a collider component in step with the physics world. Activation registers it and
 * deactivation or destruction removes it, with registered_ guarding both so that the calls stay
 * paired. Setters notify the world only while registered; otherwise they just store the value.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/view/Shape.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (PhysicsWorld* p = physics(); p && registered_) p->colliderChanged(*this, /*kindChanged=*/true);
}

void Collider::setCenter(const Vec3& c) {
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}

bool Collider::inSimulation() const { return proxy_ && !proxy_->parked; }

RigidBody* Collider::attachedRigidbody() const { return gameObject().getComponent<RigidBody>(); }

bool Collider::worldBounds(Vec3& min, Vec3& max) const {
    PhysicsWorld* p = physics();
    // Without a physics world this returns false and leaves min and max untouched.
    return p && p->colliderBounds(*this, min, max);
}

void Collider::onActivated() {
    // With no physics world registered_ stays false, so a later activation can still register.
    if (PhysicsWorld* p = physics(); p && !registered_) {
        registered_ = true;
        p->addCollider(*this);
    }
}

void Collider::onDeactivated() {
    if (!registered_) return;
    registered_ = false;
    if (PhysicsWorld* p = physics()) p->removeCollider(*this);
}

// After an earlier deactivation this does nothing, so the collider isn't removed twice.
void Collider::onDestroyed() { onDeactivated(); }

// Scaled per axis but not rotated: centre (0, 1, 0) at scale (1, 2, 1) gives (0, 2, 0).
Vec3 Collider::shapeOffset(const Vec3& scale) const { return center_ * scale; }

void Collider::shapeChanged() {
    if (PhysicsWorld* p = physics(); p && registered_) p->colliderChanged(*this, /*kindChanged=*/false);
}

const Shape* Collider::viewShape() const { return gameObject().getComponent<Shape>(); }

PhysicsWorld* Collider::physics() const { return world().service<PhysicsWorld>(); }

Mat4 Collider::colliderMatrix() const { return gameObject().worldMatrix() * glm::translate(Mat4(1.0f), center_); }

}  // namespace fps
