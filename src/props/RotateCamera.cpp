/*
 * Turns the object a little each frame by the horizontal look input; without an input service it
 * stays as it is.
 */
#include "props/RotateCamera.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(RotateCamera)

// Data keys: RotationSpeed (15).
void RotateCamera::reflect(ClassBuilder<RotateCamera>& c) { c.field("RotationSpeed", &RotateCamera::RotationSpeed); }

void RotateCamera::onFrame() {
    TouchInput* input = world().service<TouchInput>();
    if (!input) return;
    // With RotationSpeed 15, an axis value of 1 over 0.1 seconds gives -1.5 degrees.
    float degrees = -(input->getAxis("Mouse X") * time().deltaTime * RotationSpeed);
    SceneObject& o = gameObject();
    o.setLocalRotation(o.localRotation() * glm::angleAxis(glm::radians(degrees), kUp));
}

}  // namespace fps
