#include "engine/view/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(Camera)

// Data keys: fieldOfView (60), nearClip (0.1), farClip (1000), background (sky blue), depth (0).
void Camera::reflect(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background)
        .field("depth", &Camera::depth);
}

Camera* Camera::main(World& world) {
    for (Camera* cam : world.findAllLive<Camera>())
        if (cam->enabled() && cam->gameObject().compareTag("MainCamera")) return cam;
    return nullptr;
}

Mat4 Camera::viewMatrix() const {
    const SceneObject& o = gameObject();
    Vec3 eye = o.position();
    // Our forward is +Z; lookAtLH keeps +X to the right of it.
    return glm::lookAtLH(eye, eye + o.forward(), o.up());
}

float Camera::shownFieldOfView() const {
    // A projection needs an angle strictly between 0 and 180 degrees.
    return std::clamp(fieldOfView * fieldOfViewScale, 1.0f, 170.0f);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(shownFieldOfView()), aspect, nearClip, farClip);
}

}  // namespace fps
