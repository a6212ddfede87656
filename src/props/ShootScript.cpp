#include "props/ShootScript.h"

#include "engine/physics/RigidBody.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ShootScript)

// Data keys: tracer (template of the tracer body), tracerSpawnPoint (object), tracerSpeed (launch
// speed; set per scene).
void ShootScript::reflect(ClassBuilder<ShootScript>& c) {
    c.field("tracer", &ShootScript::tracer)
        .field("tracerSpawnPoint", &ShootScript::tracerSpawnPoint)
        .field("tracerSpeed", &ShootScript::tracerSpeed);
}

void ShootScript::onFrame() {
    TouchInput* input = world().service<TouchInput>();
    if (!input || !input->pointerPressedThisFrame()) return;
    if (!tracer) return warnOnce("has no tracer template; taps fire nothing");
    if (!tracerSpawnPoint) return warnOnce("has no tracerSpawnPoint; taps fire nothing");
    // The clone takes the spawn point's pose itself: the shared template is never changed.
    SceneObject* clone =
        world().instantiate(tracer, tracerSpawnPoint->position(), tracerSpawnPoint->rotation());
    if (!clone) return;
    Vec3 velocity = gameObject().rotation() * Vec3(tracerSpeed, 0.0f, 0.0f);
    if (RigidBody* body = clone->getComponent<RigidBody>()) body->setVelocity(velocity);
    else warnOnce("tracer template has no RigidBody on its root; the clone does not fly");
}

void ShootScript::warnOnce(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    logWarning(describe() + ": " + text);
}

}  // namespace fps
