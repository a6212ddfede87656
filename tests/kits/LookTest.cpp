/*
 * Drives a LookRotator on the player's root and a CameraRotator on its camera through fake mouse
 * axes. Yaw is read from the root and pitch from the camera, which also carries the recoil kick.
 * Axis values persist between steps, so a turn grows by axis times sensitivity in each frame until
 * the axis or a limit changes it.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kits/fpweapons/CameraRotator.h"
#include "kits/fpweapons/LookRotator.h"

namespace fps::test {
namespace {

class Look : public KitFixture {
protected:
    Look() {
        p = player();
        look = p.root->addComponent<LookRotator>();
        cam = p.camera->addComponent<CameraRotator>();
        look->sensitivity = 2.0f;
    }
    // Measured as a signed difference from zero, so a look 18 degrees up reads as -18 and not as
    // 342.
    float yaw() const { return deltaAngle(0.0f, p.root->localEulerAngles().y); }
    float pitch() const { return deltaAngle(0.0f, p.camera->localEulerAngles().x); }
    Player p;
    LookRotator* look = nullptr;
    CameraRotator* cam = nullptr;
};

// Three frames at sensitivity 2 give 5 * 2 * 3 = 30 degrees of yaw and 3 * 2 * 3 = 18 of pitch.
TEST_F(Look, MouseXTurnsThePlayerAndMouseYTiltsTheCameraBySensitivity) {
    input->setAxis("Mouse X", 5.0f);
    input->setAxis("Mouse Y", 3.0f);
    step(3);
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(pitch(), -18.0f, 1e-3f) << "the camera follows the look's sensitivity; up is negative";
    EXPECT_NEAR(p.camera->eulerAngles().y, 30.0f, 1e-3f) << "the camera turns with the player";
}

TEST_F(Look, PitchIsClampedBothWays) {
    input->setAxis("Mouse Y", 50.0f);
    step(5);
    EXPECT_NEAR(pitch(), cam->minPitch, 1e-3f);
    input->setAxis("Mouse Y", -50.0f);
    step(10);
    EXPECT_NEAR(pitch(), cam->maxPitch, 1e-3f);
}

TEST_F(Look, ASwitchedOffLookStopsTurning) {
    look->setEnabled(false);
    input->setAxis("Mouse X", 5.0f);
    step(3);
    EXPECT_NEAR(yaw(), 0.0f, 1e-4f);
}

TEST_F(Look, APoseSetFromOutsideIsTurnedFrom) {
    p.root->setEulerAngles(Vec3(0, 90, 0));
    input->setAxis("Mouse X", 1.0f);
    step();
    EXPECT_NEAR(yaw(), 92.0f, 1e-3f);
}

// The limit of 30 around yaw 90 allows 60 to 120, so the start at 0 is pulled to 60. Ten frames of
// 20 degrees stop at 120; once climbing ends, two more reach 160.
TEST_F(Look, ClimbingKeepsTheHeadingNearTheLadder) {
    look->SetClimbing(true);
    look->SetLadderForward(Vec3(1, 0, 0));  // facing +X: yaw 90
    look->climbYawLimit = 30.0f;
    step();
    EXPECT_NEAR(yaw(), 60.0f, 1e-3f) << "pulled into the allowed arc";
    input->setAxis("Mouse X", 10.0f);
    step(10);
    EXPECT_NEAR(yaw(), 120.0f, 1e-3f);
    look->SetClimbing(false);
    step(2);
    EXPECT_NEAR(yaw(), 160.0f, 1e-3f);
}

// At 10 degrees per second a kick of 6 is down to 3 after 0.3 s, and the last 0.5 s is more than
// enough to end at exactly zero.
TEST_F(Look, RecoilKicksUpAndRecoversInGameTime) {
    cam->recoverySpeed = 10.0f;
    cam->dorecoil(6.0f);
    EXPECT_NEAR(pitch(), -6.0f, 1e-3f);
    stepSeconds(0.3);
    EXPECT_NEAR(cam->kick(), 3.0f, 0.2f);
    world.time().timeScale = 0.0f;
    stepSeconds(1.0);
    EXPECT_NEAR(cam->kick(), 3.0f, 0.2f) << "stopped time holds the kick";
    world.time().timeScale = 1.0f;
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(cam->kick(), 0.0f);
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f);
}

TEST_F(Look, RecoilPilesUpOnlyToItsCap) {
    cam->maxKick = 12.0f;
    cam->dorecoil(1000.0f / 3.0f);  // a huge hit on the player
    EXPECT_FLOAT_EQ(cam->kick(), 12.0f);
    // A NaN must leave the kick as it was, since it would otherwise spread into the camera's
    // pitch.
    cam->dorecoil(std::nanf(""));
    EXPECT_FLOAT_EQ(cam->kick(), 12.0f);
}

TEST_F(Look, DorecoilArrivesAsAMessage) {
    world.sendMessage(*p.camera, "dorecoil", Value(10.0f));
    EXPECT_FLOAT_EQ(cam->kick(), 10.0f);
}

}  // namespace
}  // namespace fps::test
