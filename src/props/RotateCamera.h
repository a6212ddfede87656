#pragma once
// Turns its object about its own up axis with the horizontal look stick ("Mouse X"), so a showcase
// camera or model can be swung round by the player.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class RotateCamera : public Component {
    FPS_COMPONENT(RotateCamera)
public:
    /// Degrees per second per unit of stick movement.
    float RotationSpeed = 15.0f;

    void onFrame() override;
};

}  // namespace fps
