#pragma once
// A moving body: the solid colliders on its object become one Bullet rigid body. Dynamic bodies
// fall under the world's gravity and are pushed by contacts and forces; kinematic ones follow their
// object's pose (set by code or animation) and push dynamic bodies out of the way. The object's
// pose is written back after every physics step, so reparenting with the world pose kept (a dead
// soldier's gun dropped to the scene root) leaves the body where it is.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

class btRigidBody;

namespace fps {

struct PhysicsProxy;

enum class ForceMode {
    Force,           ///< a force in newtons, applied over the next physics step
    Impulse,         ///< an instant change of momentum (velocity change = impulse / mass)
    VelocityChange,  ///< an instant change of velocity, whatever the mass
    Acceleration,    ///< an acceleration over the next physics step, whatever the mass
};

class RigidBody : public Component {
    FPS_COMPONENT(RigidBody)
public:
    /// The least mass a body has: files and scripts are refused below it, code is raised to it.
    static constexpr float kLeastMass = 1e-4f;
    float mass() const { return mass_; }
    void setMass(float m);
    /// Linear and angular drag per second (0 = none).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// The body never turns (characters, upright crates).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    /// Kinematic bodies follow their object; dynamic ones are moved by the simulation.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  ///< radians per second, world axes
    void setAngularVelocity(const Vec3& w);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position` with `force` falling off linearly to 0 at `radius`
    /// (measured to the nearest point of the body's bounds; 0 reaches everywhere). The push
    /// points from the position lowered by `upwardsModifier` to the body's centre, so a positive
    /// modifier lifts what it pushes. Kinematic bodies are not moved.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

    /// The Bullet body while the component is in the simulation (benchmarks, debugging).
    btRigidBody* bulletBody() const;

private:
    friend class PhysicsWorld;
    // Reflected forms of the force operations (one argument each).
    void AddForce(Vec3 force) { addForce(force); }
    void AddImpulse(Vec3 impulse) { addForce(impulse, ForceMode::Impulse); }

    /// Settings changed: the physics world rebuilds the body (velocity kept).
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool kinematic_ = false;
    bool registered_ = false;
    Vec3 velocity_{0, 0, 0};  ///< kept while the body is out of the simulation
    Vec3 angularVelocity_{0, 0, 0};
    PhysicsProxy* proxy_ = nullptr;
};

}  // namespace fps
