/*
 * Drives a simulated player through walking, crouching, jumping, falling and ladder climbing.
 * Tests hold input or write the player's fields, step the world, then read the outcome from the
 * mover's velocity and height, the player's own state, the animator flags and the looping sound
 * channel. Movement and Crouch begin with a settled player, while the other fixtures skip settling
 * because the landing or the starting height is part of what they measure. Input stays held across
 * steps until a test releases or resets it.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/Time.h"

namespace fps::test {
namespace {

class Movement : public PlayerFixture {
protected:
    Movement() {
        makePlayer(Vec3(0, 0.05f, 0));
        settle();
    }
};

// ---------------------------------------------------------------- walking and running

TEST_F(Movement, HoldingRunWalksForwardThenRunsOnceMovingForward) {
    // Running depends on already moving, so the key takes effect in stages: frame 1 walks at 4,
    // frame 2 sees that motion and sets running, and the speed of 8 is checked after frame 3.
    input->press("Run1");
    step(1);
    EXPECT_FALSE(player->running) << "standing still is not moving forward";
    EXPECT_FLOAT_EQ(player->speed, 4.0f);
    EXPECT_NEAR(mover->velocity().z, 4.0f, 0.05f) << "run alone walks forward";
    step(1);
    EXPECT_TRUE(player->running) << "the first frame moving forward faster than 0.5 runs";
    step(1);
    EXPECT_TRUE(player->running);
    EXPECT_FLOAT_EQ(player->speed, 8.0f);
    EXPECT_NEAR(mover->velocity().z, 8.0f, 0.05f);
    EXPECT_EQ(loops->clip->name, "run");
    EXPECT_TRUE(loops->isPlaying());
    input->release("Run1");
    step(3);
    EXPECT_FALSE(player->running);
    EXPECT_NEAR(mover->velocity().z, 0.0f, 0.05f);
    EXPECT_FALSE(loops->isPlaying()) << "the footstep loop pauses when the player stops";
}

TEST_F(Movement, TheCamerasYawSteersWalking) {
    // A yaw of 90 degrees turns forward from +Z to +X, so the walking speed of 4 must show up in x
    // and leave z at zero.
    mover->gameObject().setEulerAngles(Vec3(0, 90, 0));
    input->setAxis("Vertical", 1.0f);
    step(10);
    EXPECT_NEAR(mover->velocity().x, 4.0f, 0.05f);
    EXPECT_NEAR(mover->velocity().z, 0.0f, 0.05f);
    EXPECT_EQ(loops->clip->name, "walk");
    EXPECT_TRUE(weaponAnim->getBool("grounded"));
    EXPECT_GT(weaponAnim->getFloat("speed"), 0.0f);
}

TEST_F(Movement, StrafingDiagonallyIsNoFasterThanWalking) {
    input->setAxis("Vertical", 1.0f);
    input->setAxis("Horizontal", 1.0f);
    step(10);
    Vec3 v = mover->velocity();
    // Two full axes added without a limit would give 4 × √2, about 5.66. Equal x and z, about 2.83
    // each, show that both inputs still count.
    EXPECT_NEAR(glm::length(Vec3(v.x, 0, v.z)), 4.0f, 0.05f);
    EXPECT_NEAR(v.x, v.z, 0.05f);
}

TEST_F(Movement, WithoutInputResponseOnlyGravityActs) {
    player->respondstoInput = false;
    input->setAxis("Vertical", 1.0f);
    step(20);
    EXPECT_NEAR(glm::length(mover->velocity()), 0.0f, 0.01f);
}

TEST_F(Movement, MovementStopsWhilePaused) {
    input->setAxis("Vertical", 1.0f);
    step(5);
    Vec3 before = feet();
    // Paused time creeps instead of stopping, hence the tolerance: at a scale of 0.00001, two real
    // seconds are 0.00002 s of game time, or 0.00008 units at walking speed.
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    stepSeconds(2.0);
    EXPECT_NEAR(glm::distance(feet(), before), 0.0f, 0.001f);
}

// ---------------------------------------------------------------- crouching

class Crouch : public Movement {
protected:
    // The box spans -2 to 2 in x and z, so x = 10 is open sky. A standing capsule of height 2.0
    // fits below it with 0.1 to spare.
    Crouch() { ceiling = box("Ceiling", Vec3(0, 2.6f, 0), Vec3(4, 1, 4)); }  // underside 2.1 above the floor
    void crouchTap() {
        input->tap("Crouch");
        step(1);
    }
    // Teleports by writing the transform, then runs two frames so that later checks start from the
    // new place.
    void moveTo(const Vec3& at) {
        mover->gameObject().setPosition(at);
        step(2);
    }
    SceneObject* ceiling = nullptr;
};

TEST_F(Crouch, UnderALowCeilingCrouchDoesNothing) {
    crouchTap();
    EXPECT_FALSE(player->crouching);
    EXPECT_FLOAT_EQ(mover->height(), 2.0f);
}

TEST_F(Crouch, InTheOpenCrouchingLowersCapsuleCameraAndSpeed) {
    moveTo(Vec3(10, 0, 0));
    input->setAxis("Vertical", 1.0f);
    step(5);  // a few steps: the walk loop is on the channel
    input->setAxis("Vertical", 0.0f);
    step(5);
    crouchTap();
    EXPECT_TRUE(player->crouching);
    EXPECT_FLOAT_EQ(mover->height(), 1.0f);
    // Height 1.0 around a centre at 0.5 keeps the capsule's bottom at 0, so crouching lowers the
    // head and not the feet.
    EXPECT_FLOAT_EQ(mover->center().y, 0.5f);
    // This is the target height, set at once; the camera itself needs time to reach it and is
    // checked 2 s later.
    EXPECT_FLOAT_EQ(player->cameranextposition, 0.9f);
    EXPECT_FALSE(player->canrun);
    EXPECT_FALSE(player->canclimb);
    stepSeconds(2.0);
    EXPECT_NEAR(camera->localPosition().y, 0.9f, 0.01f) << "the camera follows smoothly";
    input->setAxis("Vertical", 1.0f);
    input->press("Run1");
    step(10);
    EXPECT_FALSE(player->running);
    // The crouched speed of 1 is above the 0.5 that running asks for, so slowness alone would not
    // keep the player from running here.
    EXPECT_NEAR(mover->velocity().z, 1.0f, 0.05f);
    ASSERT_TRUE(loops->clip);
    EXPECT_EQ(loops->clip->name, "crouch");
    crouchTap();
    EXPECT_FALSE(player->crouching) << "pressed again in the open: stands up";
    EXPECT_FLOAT_EQ(mover->height(), 2.0f);
}

TEST_F(Crouch, ACrouchedPlayerUnderTheCeilingCannotStandUpEvenByJumping) {
    // The crouch has to happen in the open, because under the ceiling the key is refused. Only
    // then is the player moved below it.
    moveTo(Vec3(10, 0, 0));
    crouchTap();
    ASSERT_TRUE(player->crouching);
    moveTo(Vec3(0, 0, 0));
    crouchTap();
    EXPECT_TRUE(player->crouching);
    stepSeconds(2.0);  // past the jump gate
    input->press("Jump");
    step(1);
    // Proves that the jump was really taken; otherwise staying crouched could simply mean that the
    // jump was refused.
    EXPECT_TRUE(weaponAnim->getBool("jump"));
    EXPECT_TRUE(player->crouching) << "the jump's stand-up finds no room";
}

TEST_F(Crouch, AJumpInTheOpenStandsACrouchedPlayerUp) {
    moveTo(Vec3(10, 0, 0));
    crouchTap();
    stepSeconds(2.0);
    input->press("Jump");
    step(1);
    EXPECT_FALSE(player->crouching);
}

// ---------------------------------------------------------------- jumping

class Jumping : public PlayerFixture {};

TEST_F(Jumping, JumpsWaitForTheGateAfterEveryLanding) {
    makePlayer(Vec3(0, 0.05f, 0));
    input->press("Jump");
    std::vector<double> jumps;
    std::vector<double> lastAirborneBefore;
    double lastAirborne = -1.0;
    bool jumping = false;
    while (world.time().time < 8.0) {
        // Sampled before the step, because the frame that takes a jump also leaves the ground and
        // would otherwise count as the last airborne frame before itself.
        bool airborneAtStart = !mover->isGrounded();
        step(1);
        double now = world.time().time;
        if (airborneAtStart) lastAirborne = now;
        // Counts only the frame in which the flag rises, with both animators agreeing. Jump is
        // held throughout, so each landing leads to a new jump as soon as the gate opens.
        bool took = weaponAnim->getBool("jump") && headAnim->getBool("jump") && !jumping;
        jumping = weaponAnim->getBool("jump");
        if (took) {
            jumps.push_back(now);
            lastAirborneBefore.push_back(lastAirborne);
        }
    }
    ASSERT_GE(jumps.size(), 3u);
    for (size_t i = 0; i < jumps.size(); ++i) {
        double wait = jumps[i] - lastAirborneBefore[i];
        EXPECT_GT(wait, 1.5) << "jump " << i;
        // The first frame past 1.5 s can be up to one frame late; the extra half frame absorbs
        // rounding.
        EXPECT_LE(wait, 1.5 + 1.5 * kDt) << "jump " << i << " came late";
    }
}

TEST_F(Movement, AJumpLeavesTheGroundWithItsSpeedAndATakeOffSound) {
    stepSeconds(2.0);
    // Marked after the wait, so sounds from the initial landing stay out of the counts.
    mark = audio->journalMark();
    input->press("Jump");
    step(1);
    EXPECT_FLOAT_EQ(player->moveDirection.y, 2.0f);
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_EQ(played("jump"), 2) << "once on the loop channel, once for the take-off";
    step(40);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_EQ(played("land"), 1);
}

// ---------------------------------------------------------------- falling

struct FallCase {
    float drop;        ///< from the feet to the floor
    float falldamage;
    float loss;        ///< hit points lost on landing
    double airTime;    ///< seconds in the air at the landing
};
class FallDamage : public PlayerFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallDamage, HurtsOnlyAfterMoreThanTwoSecondsInTheAir) {
    auto [drop, factor, loss, air] = GetParam();
    makePlayer(Vec3(0, drop, 0), [&](playercontroller& p) {
        p.falldamage = factor;
        // Regeneration would win back hit points and blur the loss being measured.
        p.regen = 0.0f;
    });
    // Frames of 1/64 s add up exactly, so "two seconds in the air" is exactly two seconds.
    double landedAfter = -1.0;
    for (int i = 0; i < 64 * 4 && landedAfter < 0; ++i) {
        world.step(1.0 / 64.0);
        if (mover->isGrounded()) landedAfter = world.time().time;
    }
    ASSERT_GT(landedAfter, 0.0);
    // World time serves as air time because the fall begins with the first frame.
    EXPECT_DOUBLE_EQ(landedAfter, air);
    EXPECT_FLOAT_EQ(player->hitpoints, 1000.0f - loss);
    EXPECT_EQ(recoil->count, air > 2.0 ? 1 : 0) << "a hurting landing goes through Damage, even at no cost";
}

// The long drops fit 0.5 × 20 × t²: 62.5 for 2.5 s and 40 for 2 s. The short one lands on frame
// 35, and 35 / 64 = 0.546875.
INSTANTIATE_TEST_SUITE_P(Player, FallDamage,
                         ::testing::Values(FallCase{62.5f, 10.0f, 50.0f, 2.5},  // 2.5 s × 10 × 2
                                           FallCase{40.0f, 10.0f, 0.0f, 2.0},   // exactly the threshold
                                           FallCase{62.5f, 0.0f, 0.0f, 2.5},    // no factor set: harmless
                                           FallCase{3.0f, 10.0f, 0.0f, 0.546875}));

// ---------------------------------------------------------------- climbing

class Climbing : public PlayerFixture {
protected:
    // Puts the player on a ladder by writing the fields directly, half a unit to the side of it.
    // Crouching starts true so that a test can see climbing clear it.
    Climbing() {
        makePlayer(Vec3(0, 3, 0));
        player->climbladder = true;
        player->ladderposition = Vec3(0.5f, 3, 0);
        player->climbdirection = Vec3(0, 1, 0);
        player->crouching = true;
    }
};

TEST_F(Climbing, WithoutInputThePlayerHangsOnTheLadderAndIsPulledToIt) {
    step(60);
    EXPECT_NEAR(feet().y, 3.0f, 1e-4f) << "no gravity on the ladder";
    EXPECT_NEAR(feet().x, 0.5f, 0.05f);
    EXPECT_NEAR(feet().z, 0.0f, 1e-4f);
    EXPECT_FALSE(player->crouching);
    // Hanging off the ground must not count as falling, since long air time costs hit points on
    // landing.
    EXPECT_DOUBLE_EQ(player->airTime, 0.0);
    step(5);
    EXPECT_NEAR(glm::length(mover->velocity()), 0.0f, 1e-3f) << "at the ladder it holds still";
    EXPECT_FALSE(loops->isPlaying());
}

TEST_F(Climbing, ForwardInputClimbsAtClimbSpeed) {
    input->setAxis("Vertical", 1.0f);
    for (int i = 0; i < 31; ++i) {
        // With the target at the climber's own position there is no pull, so the velocity shows
        // climbing alone. A fixed target would stay behind as the player rises.
        player->ladderposition = Vec3(0, feet().y, 0);  // as the zone keeps it: level with the climber
        step(1);
    }
    EXPECT_NEAR(mover->velocity().y, 2.0f, 0.05f);
    EXPECT_NEAR(feet().y, 4.0f, 0.1f);
    EXPECT_EQ(loops->clip->name, "climb");
    EXPECT_TRUE(loops->isPlaying());
}

TEST_F(Climbing, LeavingTheLadderBringsGravityBack) {
    step(10);
    player->climbladder = false;
    step(30);
    EXPECT_LT(feet().y, 2.9f);
    // Air time starts from zero on release, so 30 frames give about half a second.
    EXPECT_GT(player->airTime, 0.4);
}

}  // namespace
}  // namespace fps::test
