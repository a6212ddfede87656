#pragma once
// Turns its object (the player) about the vertical axis by "Mouse X" × sensitivity degrees each
// frame. While the player climbs, the heading stays within climbYawLimit degrees of the ladder's
// forward direction. Switching the component off stops the view turning.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class LookRotator : public Component {
    FPS_COMPONENT(LookRotator)
public:
    /// Degrees per unit of "Mouse X" (the saved touch sensitivity).
    float sensitivity = 3.5f;
    bool isClimbing = false;
    /// The way the climber faces on the ladder (ground plane).
    Vec3 ladderForward{0, 0, 1};
    float climbYawLimit = 75.0f;

    void SetSensitivity(float value) { sensitivity = value; }
    void SetClimbing(bool climbing) { isClimbing = climbing; }
    void SetLadderForward(Vec3 forward) { ladderForward = forward; }

    void onFrame() override;
};

}  // namespace fps
