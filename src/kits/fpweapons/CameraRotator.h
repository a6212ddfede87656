#pragma once
// Tilts its object (the view camera) up and down by "Mouse Y" × sensitivity degrees each frame,
// the pitch held within minPitch..maxPitch, plus a recoil kick upwards ("dorecoil") that falls back
// at recoverySpeed degrees per second of game time. The sensitivity is the LookRotator's above it
// when there is one, so one setting turns both axes.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class LookRotator;

class CameraRotator : public Component {
    FPS_COMPONENT(CameraRotator)
public:
    /// Used when no LookRotator sits on this object or above it.
    float sensitivity = 3.5f;
    /// Degrees; negative looks up.
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    /// Degrees per second the kick falls back, in game time.
    float recoverySpeed = 12.0f;
    /// The kick never piles up beyond this many degrees.
    float maxKick = 12.0f;

    /// Kicks the view up by `amount` degrees (shots; the player's pain).
    void dorecoil(float amount);

    float pitch() const { return pitch_; }
    float kick() const { return kick_; }

    void onCreated() override;
    void onFrame() override;

private:
    void apply();
    Ref<LookRotator> look_;
    float pitch_ = 0.0f;
    float kick_ = 0.0f;
};

}  // namespace fps
