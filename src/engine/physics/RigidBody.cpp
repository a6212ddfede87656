/*
 * Keeps a body's settings and velocities in fields and passes them on to the Bullet body reached
 * through proxy_ while there is one. A changed setting is stored first and then handed to
 * PhysicsWorld through settingsChanged, while velocities and forces go straight to Bullet, for
 * dynamic bodies only, and wake the body. Activation registers the component with PhysicsWorld,
 * and deactivation or destruction takes it out again.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(RigidBody)

// Data keys: mass (1), drag (0), angularDrag (0.05), useGravity (true), freezeRotation (false),
// isKinematic (false), velocity ([0,0,0]). Operations: AddForce(vector), AddImpulse(vector), WakeUp().
void RigidBody::reflect(ClassBuilder<RigidBody>& c) {
    // Properties are bound to setters rather than fields, so a value written through reflection
    // also reaches a live Bullet body.
    c.property<float>("mass", &RigidBody::mass, &RigidBody::setMass)
        .range(RigidBody::kLeastMass)
        .property<float>("drag", &RigidBody::drag, &RigidBody::setDrag)
        .property<float>("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
        .property<bool>("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property<bool>("freezeRotation", &RigidBody::freezeRotation, &RigidBody::setFreezeRotation)
        .property<bool>("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
        .property<Vec3>("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .op("AddForce", &RigidBody::AddForce)
        .op("AddImpulse", &RigidBody::AddImpulse)
        .op("WakeUp", &RigidBody::wakeUp);
}

namespace {
btRigidBody* bodyOf(const PhysicsProxy* p) { return p ? static_cast<btRigidBody*>(p->co.get()) : nullptr; }
}  // namespace

btRigidBody* RigidBody::bulletBody() const { return bodyOf(proxy_); }

// Without a proxy there is no Bullet body to update, and the setter has already stored the new
// value in its field.
void RigidBody::settingsChanged() {
    if (!proxy_) return;
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->bodyChanged(*this);
}

void RigidBody::setMass(float m) {
    // Raised before the comparison, so setMass(0) stores 0.0001 and a second setMass(0) returns
    // without another rebuild.
    m = std::max(m, kLeastMass);
    if (m == mass_) return;
    mass_ = m;
    settingsChanged();
}

void RigidBody::setDrag(float d) {
    if (d == drag_) return;
    drag_ = d;
    settingsChanged();
}

void RigidBody::setAngularDrag(float d) {
    if (d == angularDrag_) return;
    angularDrag_ = d;
    settingsChanged();
}

void RigidBody::setUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    settingsChanged();
}

void RigidBody::setFreezeRotation(bool on) {
    if (on == freezeRotation_) return;
    freezeRotation_ = on;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    settingsChanged();
    // Neither way carries a velocity over: a dropped gun starts from rest, a caught one stops.
    velocity_ = Vec3(0);
    angularVelocity_ = Vec3(0);
    // Looked up only after settingsChanged, which may have rebuilt the body with its old velocity;
    // these zeros clear that.
    if (btRigidBody* b = bulletBody(); b && !kinematic_) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Bullet's value wins while a body exists, because the simulation changes it; the field answers
// only when there is none.
Vec3 RigidBody::velocity() const {
    if (btRigidBody* b = bulletBody()) return toVec3(b->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = bulletBody(); b && proxy_->dynamic) {
        b->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so a resting one has to be woken for the new
        // velocity to show.
        b->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* b = bulletBody()) return toVec3(b->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = bulletBody(); b && proxy_->dynamic) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

// A force on a kinematic body, or on one outside the simulation, is dropped, not kept for later.
void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || !proxy_->dynamic) return;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: at mass 2, an
        // acceleration of 3 becomes a force of 6 and yields 3 again.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
    }
    b->activate(true);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || !proxy_->dynamic) return;
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
    }
    b->activate(true);
}

void RigidBody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || !proxy_->dynamic) return;
    btVector3 mn, mx;
    b->getAabb(mn, mx);
    // A position inside the bounds clamps to itself, which gives distance 0 and the full force.
    Vec3 nearest = glm::clamp(position, toVec3(mn), toVec3(mx));
    float distance = glm::length(nearest - position);
    if (radius > 0.0f && distance > radius) return;
    // With force 100, radius 4 and distance 1 the falloff is 0.75, so the push is 75. A radius of
    // 0 skips the division.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vec3 centre = toVec3(b->getCenterOfMassPosition());
    Vec3 dir = centre - (position - kUp * upwardsModifier);
    float len = glm::length(dir);
    // When the lowered position falls on the centre of mass there is no direction to normalize, so
    // the push goes straight up.
    dir = len > 1e-6f ? dir / len : kUp;
    addForce(dir * (force * falloff), mode);
}

bool RigidBody::isSleeping() const {
    btRigidBody* b = bulletBody();
    // A kinematic body, or one outside the simulation, never counts as sleeping.
    return b && proxy_->dynamic && !b->isActive();
}

void RigidBody::wakeUp() {
    if (btRigidBody* b = bulletBody(); b && proxy_->dynamic) b->activate(true);
}

void RigidBody::onActivated() {
    PhysicsWorld* p = world().service<PhysicsWorld>();
    // If there is no physics service, registered_ stays false and the later onDeactivated has
    // nothing to undo.
    if (!p || registered_) return;
    registered_ = true;
    p->addBody(*this);
}

void RigidBody::onDeactivated() {
    if (!registered_) return;
    registered_ = false;
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->removeBody(*this);
}

// Harmless after an earlier deactivation, since registered_ is already cleared and removeBody is
// not called twice.
void RigidBody::onDestroyed() { onDeactivated(); }

}  // namespace fps
