/*
 * Launches one grenade per Throw() call. The aim object's forward axis gives both the start point
 * and, once tipped upwards, the launch direction. The grenade comes from the template or is built
 * on the spot, and both kinds then pass through the same set-up: thrower id, explosion template,
 * then velocity.
 */
#include "kits/fpweapons/GrenadeThrower.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/Shape.h"
#include "kits/fpweapons/ThrownGrenade.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(GrenadeThrower)

// Data keys: grenadeTemplate (a small sphere), explosionTemplate (the grenade's own), throwFrom (this object), throwSpeed (14),
// throwAngle (12 degrees up), spawnAhead (0.8), throwerID (0).
void GrenadeThrower::reflect(ClassBuilder<GrenadeThrower>& c) {
    c.field("grenadeTemplate", &GrenadeThrower::grenadeTemplate)
        .field("explosionTemplate", &GrenadeThrower::explosionTemplate)
        .field("throwFrom", &GrenadeThrower::throwFrom)
        .field("throwSpeed", &GrenadeThrower::throwSpeed)
        .field("throwAngle", &GrenadeThrower::throwAngle)
        .field("spawnAhead", &GrenadeThrower::spawnAhead)
        .field("throwerID", &GrenadeThrower::throwerID)
        .readOnly<int>("thrown", &GrenadeThrower::thrown)
        .op("Throw", &GrenadeThrower::Throw);
}

void GrenadeThrower::Throw() {
    const SceneObject& from = throwFrom ? *throwFrom : gameObject();
    Vec3 forward = from.forward();
    Vec3 side = glm::cross(kUp, forward);
    // Shrinks to zero as forward nears vertical, where no right axis exists; the length check
    // below keeps the division from blowing up.
    float sideLen = glm::length(side);
    // Tip the throw upwards about the thrower's right axis (straight up or down stays as it is).
    Vec3 dir = sideLen > 1e-4f ? glm::angleAxis(glm::radians(-throwAngle), side / sideLen) * forward : forward;
    Vec3 at = from.position() + forward * spawnAhead;

    SceneObject* g = nullptr;
    if (grenadeTemplate) {
        g = world().instantiate(grenadeTemplate, at, Quat(1, 0, 0, 0));
    } else {
        g = world().createObject("Grenade");
        g->setPosition(at);
        g->setLocalScale(Vec3(0.2f));
        auto* shape = g->addComponent<Shape>();
        shape->shape = "sphere";
        shape->color = Color{0.2f, 0.3f, 0.15f, 1.0f};
        g->addComponent<SphereCollider>()->setRadius(0.5f);
        g->addComponent<RigidBody>()->setMass(0.4f);
        g->addComponent<ThrownGrenade>();
    }
    // A template that yields no object throws nothing, and the count stays put.
    if (!g) return;
    ++thrown_;
    if (auto* grenade = g->getComponent<ThrownGrenade>()) {
        grenade->throwerID = throwerID;
        if (explosionTemplate) grenade->explosionTemplate = explosionTemplate;
        // A template without a ThrownGrenade leaves last_ on the earlier grenade.
        last_ = grenade;
    }
    // With a level aim, 14 at 12 degrees is about 13.7 forwards and 2.9 up.
    if (auto* body = g->getComponent<RigidBody>()) body->setVelocity(dir * throwSpeed);
}

}  // namespace fps
