#include "kits/fpweapons/CameraRotator.h"

#include <algorithm>
#include <cmath>

#include "kits/fpweapons/LookRotator.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(CameraRotator)

// Data keys: sensitivity (3.5, when no LookRotator is above), minPitch (-80), maxPitch (80),
// recoverySpeed (12 degrees per second), maxKick (12). pitch and kick are read-only state.
void CameraRotator::reflect(ClassBuilder<CameraRotator>& c) {
    c.field("sensitivity", &CameraRotator::sensitivity)
        .field("minPitch", &CameraRotator::minPitch)
        .field("maxPitch", &CameraRotator::maxPitch)
        .field("recoverySpeed", &CameraRotator::recoverySpeed)
        .field("maxKick", &CameraRotator::maxKick)
        .readOnly<float>("pitch", &CameraRotator::pitch)
        .readOnly<float>("kick", &CameraRotator::kick)
        .op("dorecoil", &CameraRotator::dorecoil);
}

void CameraRotator::onCreated() {
    look_ = gameObject().getComponentInParent<LookRotator>();
    // Euler angles come back in [0, 360); a camera tilted up 10 degrees reads 350.
    pitch_ = deltaAngle(0.0f, gameObject().localEulerAngles().x);
    pitch_ = std::clamp(pitch_, minPitch, maxPitch);
}

void CameraRotator::dorecoil(float amount) {
    if (!std::isfinite(amount)) return;
    kick_ = std::clamp(kick_ + amount, 0.0f, std::max(0.0f, maxKick));
    apply();
}

void CameraRotator::onFrame() {
    TouchInput* input = world().service<TouchInput>();
    float s = look_ ? look_->sensitivity : sensitivity;
    float tilt = input ? input->getAxis("Mouse Y") * s : 0.0f;
    if (tilt == 0.0f && kick_ == 0.0f) return;
    // Moving the mouse away looks up, which is a negative pitch.
    pitch_ = std::clamp(pitch_ - tilt, minPitch, maxPitch);
    kick_ = std::max(0.0f, kick_ - recoverySpeed * time().deltaTime);
    apply();
}

void CameraRotator::apply() {
    Vec3 euler = gameObject().localEulerAngles();
    euler.x = std::clamp(pitch_ - kick_, minPitch, maxPitch);
    gameObject().setLocalEulerAngles(euler);
}

}  // namespace fps
