#pragma once
// Spins its object by a fixed Euler rotation every frame (a turning wheel, a rotating sign). The
// turn is per frame, not per second: a faster frame rate spins faster, as the scenes were tuned.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class TrafficVehicleRotatorScript : public Component {
    FPS_COMPONENT(TrafficVehicleRotatorScript)
public:
    /// Degrees per frame about the object's own axes (pitch, yaw, roll).
    Vec3 rotations{0, 0, 0};
    /// Kept for the scenes that set it; the spin does not use it.
    float speed = 10.0f;
    bool isRotate = true;

    void onFrame() override;
};

}  // namespace fps
