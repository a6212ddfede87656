#include "props/weaponRotate.h"

#include "engine/view/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(weaponRotate)

// Data keys: cameraRotateSpeed (5), vehicleRoot (the pivot). x (0, the turn per frame) and y (0,
// unused) are state.
void weaponRotate::reflect(ClassBuilder<weaponRotate>& c) {
    c.field("cameraRotateSpeed", &weaponRotate::cameraRotateSpeed)
        .field("vehicleRoot", &weaponRotate::vehicleRoot)
        .field("x", &weaponRotate::x)
        .field("y", &weaponRotate::y);
}

void weaponRotate::onFrame() {
    TouchInput* input = world().service<TouchInput>();
    float dt = time().deltaTime;
    Camera* camera = Camera::main(world());
    int touches = input ? input->touchCount() : 0;
    if (touches == 1) {
        const Touch& touch = input->touch(0);
        if (touch.phase == TouchPhase::Moved) {
            float drag = clamp(touch.deltaPosition.x, -2.0f, 2.0f) * cameraRotateSpeed;
            x = lerp(x, drag, dt * 3.0f);
            if (camera) camera->fieldOfView = lerp(clamp(camera->fieldOfView, 50.0f, 60.0f), 50.0f, dt);
        }
        // A finger resting on the screen holds the turn and the view as they are.
    } else {
        x = lerp(x, cameraRotateSpeed * 0.02f, dt * 3.0f);
        if (camera) camera->fieldOfView = lerp(camera->fieldOfView, 60.0f, dt);
    }
    // Without its pivot the turntable has nothing to turn about.
    if (vehicleRoot) turnAbout(vehicleRoot->position(), x);
}

void weaponRotate::turnAbout(const Vec3& pivot, float degrees) {
    Quat turn = glm::angleAxis(glm::radians(degrees), kUp);
    SceneObject& o = gameObject();
    o.setPosition(pivot + turn * (o.position() - pivot));
    o.setRotation(turn * o.rotation());
}

}  // namespace fps
