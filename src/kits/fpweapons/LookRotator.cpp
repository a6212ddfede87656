/*
 * Adds the frame's horizontal input to the object's local yaw and, while climbing, pulls the
 * result back into a band around the ladder's heading. The limit works without input too, so a
 * heading outside the band is corrected on the next frame.
 */
#include "kits/fpweapons/LookRotator.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(LookRotator)

// Data keys: sensitivity (3.5), isClimbing (false), ladderForward ((0,0,1)), climbYawLimit (75).
void LookRotator::reflect(ClassBuilder<LookRotator>& c) {
    c.field("sensitivity", &LookRotator::sensitivity)
        .field("isClimbing", &LookRotator::isClimbing)
        .field("ladderForward", &LookRotator::ladderForward)
        .field("climbYawLimit", &LookRotator::climbYawLimit)
        .op("SetSensitivity", &LookRotator::SetSensitivity)
        .op("SetClimbing", &LookRotator::SetClimbing)
        .op("SetLadderForward", &LookRotator::SetLadderForward);
}

void LookRotator::onFrame() {
    TouchInput* input = world().service<TouchInput>();
    float turn = input ? input->getAxis("Mouse X") * sensitivity : 0.0f;
    // A ladder direction with no ground part has no heading to hold to, so it switches the limit
    // off.
    bool holdToLadder = isClimbing && (ladderForward.x != 0.0f || ladderForward.z != 0.0f);
    if (turn == 0.0f && !holdToLadder) return;
    // The heading is read back each frame: level starts and respawns set the player's rotation.
    Vec3 euler = gameObject().localEulerAngles();
    float yaw = euler.y + turn;
    if (holdToLadder) {
        // With x as the first argument, (0,0,1) gives 0 degrees and (1,0,0) gives 90.
        float ladderYaw = std::atan2(ladderForward.x, ladderForward.z) * 57.2957795f;
        float off = deltaAngle(ladderYaw, yaw);
        // With the ladder at 0 and a limit of 75, a yaw of 100 becomes 75 and one of 280, which is
        // 80 degrees off the other way, becomes -75.
        if (std::abs(off) > climbYawLimit) yaw = ladderYaw + std::copysign(climbYawLimit, off);
    }
    if (yaw == euler.y) return;
    euler.y = yaw;
    gameObject().setLocalEulerAngles(euler);
}

}  // namespace fps
