// The player's body and camera stay upright and keep their heading whatever the player runs into.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "kits/fpweapons/CameraRotator.h"
#include "kits/fpweapons/LookRotator.h"

namespace fps::test {
namespace {

// The signed difference from 0 makes an angle of 359 read as -1, so a tiny negative roll is not
// taken for a nearly full turn.
float rollOf(const SceneObject& o) { return deltaAngle(0.0f, o.eulerAngles().z); }
float pitchOf(const SceneObject& o) { return deltaAngle(0.0f, o.eulerAngles().x); }

class Upright : public PlayerFixture {
protected:
    // The rotators are added while the player is being built, one on the body and one on its
    // camera, so the tests run with the look control at work.
    void makeLookingPlayer(const Vec3& feet) {
        makePlayer(feet, [](playercontroller& p) {
            p.gameObject().addComponent<LookRotator>();
            p.mycamera->addComponent<CameraRotator>();
        });
        settle();
    }
    /// A wall 3 m ahead, turned `angle` degrees about the vertical from square to the run.
    void angledWall(float angle) {
        // The centre is 1.5 m up for a height of 3, so the wall stands on the ground. Set square,
        // its near face is at z = 2.8.
        SceneObject* wall = box("Wall", Vec3(0, 1.5f, 3.0f), Vec3(8, 3, 0.4f));
        wall->setEulerAngles(Vec3(0, angle, 0));
    }
};

struct RunCase {
    const char* name;
    float wallAngle;  ///< degrees from square to the run
    float heading;    ///< the player's yaw while running
    float vertical;   ///< forward input (1 forward, -1 back)
    float strafe;     ///< sideways input
    // Running cases leave both axes at 0, since holding run is enough to move forward.
    bool run;         ///< run held (it walks forward by itself)
};

class RunIntoWall : public Upright, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunIntoWall, NeitherRollsNorTurnsTheView) {
    const RunCase& c = GetParam();
    angledWall(c.wallAngle);
    makeLookingPlayer(Vec3(0, 0.05f, 0));
    SceneObject& body = mover->gameObject();
    body.setEulerAngles(Vec3(0, c.heading, 0));
    input->setAxis("Mouse Y", -0.5f);  // look down a little, as a player running does
    step(6);
    input->setAxis("Mouse Y", 0.0f);
    float pitch = pitchOf(*camera);
    // The pitch must differ clearly from 0, otherwise the comparison at the end could not tell a
    // kept pitch from one that was reset.
    ASSERT_GT(pitch, 1.0f);
    if (c.run) input->press("Run1");
    input->setAxis("Vertical", c.vertical);
    input->setAxis("Horizontal", c.strafe);
    bool touched = false;
    for (int i = 0; i < 180; ++i) {
        step(1);
        // Remembers a contact from any frame, since a player sliding along the wall may have left
        // it by the last one.
        touched = touched || (mover->collisionFlags() & kMoverSides) != 0;
        // Roll is checked in each frame because a brief tilt could be gone at the end; the assert
        // stops at the first bad frame and names it.
        ASSERT_NEAR(rollOf(body), 0.0f, 1e-3f) << "frame " << i;
        ASSERT_NEAR(rollOf(*camera), 0.0f, 1e-3f) << "frame " << i;
    }
    if (c.run) input->release("Run1");
    input->setAxis("Vertical", 0.0f);
    input->setAxis("Horizontal", 0.0f);
    // Half a second without input lets the movement die down before the final angles are read.
    step(30);
    EXPECT_TRUE(touched) << "the run reached the wall";
    EXPECT_NEAR(deltaAngle(c.heading, body.eulerAngles().y), 0.0f, 1e-3f);
    EXPECT_NEAR(pitchOf(body), 0.0f, 1e-3f);
    EXPECT_NEAR(pitchOf(*camera), pitch, 1e-3f) << "the look's pitch is the player's own";
    EXPECT_NEAR(rollOf(*camera), 0.0f, 1e-3f);
}

// The wall lies toward +z. In the last case the player faces away at 180 degrees, so backing up
// still brings it to the wall.
INSTANTIATE_TEST_SUITE_P(Walls, RunIntoWall,
                         ::testing::Values(RunCase{"Square", 0, 0, 0, 0, true}, RunCase{"Glancing", 35, 0, 0, 0, true},
                                           RunCase{"Steep", 70, 10, 0, 0, true},
                                           RunCase{"StrafingAlong", -40, -20, 1, 1, false},
                                           RunCase{"BackingInto", 25, 180, -1, -0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TiltCase {
    const char* name;
    Vec3 body;    ///< the rotation something gave the body
    Vec3 camera;  ///< and the camera, under it
    float yaw;    ///< the heading kept
};

class Tilted : public Upright, public ::testing::WithParamInterface<TiltCase> {};

// One frame must be enough: the body loses its pitch and roll, and the camera its roll, while the
// heading and the look's pitch stay.
TEST_P(Tilted, IsStoodUprightKeepingItsHeading) {
    const TiltCase& c = GetParam();
    makeLookingPlayer(Vec3(0, 0.05f, 0));
    SceneObject& body = mover->gameObject();
    body.setEulerAngles(c.body);
    camera->setLocalEulerAngles(c.camera);
    step(1);
    EXPECT_NEAR(rollOf(body), 0.0f, 1e-3f);
    EXPECT_NEAR(pitchOf(body), 0.0f, 1e-3f);
    EXPECT_NEAR(deltaAngle(c.yaw, body.eulerAngles().y), 0.0f, 1e-2f);
    EXPECT_NEAR(deltaAngle(0.0f, camera->localEulerAngles().z), 0.0f, 1e-3f);
    // With the body level again, the camera's world pitch equals the local pitch it was given, 10
    // degrees in the last case.
    EXPECT_NEAR(pitchOf(*camera), deltaAngle(0.0f, c.camera.x), 1e-2f) << "the look's pitch stays";
}

// Angles are given as pitch, heading and roll. A heading of -60 may be read back as 300, which
// deltaAngle treats as equal.
INSTANTIATE_TEST_SUITE_P(Rotations, Tilted,
                         ::testing::Values(TiltCase{"RolledTwoDegrees", {0, 40, 2}, {0, 0, 0}, 40},
                                           TiltCase{"PitchedAndRolled", {5, 120, -3}, {0, 0, 0}, 120},
                                           TiltCase{"CameraRolled", {0, -60, 0}, {10, 0, 2}, -60}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
