/*
 * Adds one fixed turn to the object's local rotation per frame while isRotate is set.
 */
#include "props/TrafficVehicleRotatorScript.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(TrafficVehicleRotatorScript)

// Data keys: rotations ((0,0,0), degrees per frame), speed (10, unused), isRotate (true).
void TrafficVehicleRotatorScript::reflect(ClassBuilder<TrafficVehicleRotatorScript>& c) {
    c.field("rotations", &TrafficVehicleRotatorScript::rotations)
        .field("speed", &TrafficVehicleRotatorScript::speed)
        .field("isRotate", &TrafficVehicleRotatorScript::isRotate);
}

void TrafficVehicleRotatorScript::onFrame() {
    if (!isRotate) return;
    SceneObject& o = gameObject();
    // Multiplying on the right turns about the object's own axes; rotations of (0, 6, 0) complete
    // a circle in 60 frames.
    o.setLocalRotation(o.localRotation() * quatFromEuler(rotations));
}

}  // namespace fps
