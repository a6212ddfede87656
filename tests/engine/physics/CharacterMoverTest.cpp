/*
 * Drives a CharacterMover against walls, ledges, ramps and a low beam and checks where it ends up.
 * The fixture lays a floor, each test adds its obstacle and a mover, and walk() then steps the
 * world and calls move() once per frame with gravity of its own. Expected positions come from the
 * obstacle's faces and the capsule's radius of 0.5.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace fps::test {
namespace {

class Mover : public PhysicsFixture {
protected:
    // The base constructor has already added the physics service by now, so the floor can be built
    // here and each test starts with it.
    Mover() { floor(); }
};

TEST_F(Mover, WalkingStraightIntoAWallStopsAtTheWall) {
    box("Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 20));  // near face at x = 2.5
    CharacterMover* m = mover(Vec3(0, 0, 0));
    walk(*m, Vec3(5, 0, 0), 2.0);
    // The wall's face at 2.5 less the radius of 0.5 leaves the capsule's centre at x = 2.0.
    EXPECT_NEAR(m->gameObject().position().x, 2.0f, 0.06f) << "the capsule's side rests on the wall";
    EXPECT_NEAR(m->gameObject().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(m->velocity().x, 0.0f, 0.05f) << "stopped, not jittering into the wall";
    EXPECT_TRUE(m->isGrounded());
}

TEST_F(Mover, WalkingIntoAWallAtAnAngleSlidesAlongIt) {
    box("Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 40));
    CharacterMover* m = mover(Vec3(1.9f, 0, 0));
    // Only 0.1 m is free towards the wall, so x is used up almost at once. Along the wall 3 m/s
    // for 1 s would give 3 m, and the check for 2.7 allows a tenth to be lost.
    walk(*m, Vec3(4, 0, 3), 1.0);
    Vec3 p = m->gameObject().position();
    EXPECT_NEAR(p.x, 2.0f, 0.06f);
    EXPECT_GT(p.z, 2.7f) << "the part of the motion along the wall is kept";
    EXPECT_TRUE(m->collisionFlags() & kMoverSides);
}

TEST_F(Mover, FallsUnderTheCallersGravityAndIsGroundedOnLanding) {
    CharacterMover* m = mover(Vec3(0, 3, 0));
    walk(*m, Vec3(0), 0.2);
    EXPECT_FALSE(m->isGrounded());
    EXPECT_LT(m->velocity().y, -2.0f);
    EXPECT_LT(m->gameObject().position().y, 3.0f);
    // Falling 3 m at 20 m/s² takes about 0.55 s, so the remaining time is ample for landing and
    // settling.
    walk(*m, Vec3(0), 1.5);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_TRUE(m->collisionFlags() & kMoverBelow);
    EXPECT_NEAR(m->gameObject().position().y, 0.0f, 0.05f) << "feet on the floor, not in it";
    EXPECT_NEAR(m->velocity().y, 0.0f, 0.05f);
}

// The heights lie on both sides of the 0.3 step offset, with 0.28 and 0.45 nearest to it.
struct LedgeCase {
    float height;
    bool climbs;
};

class Ledges : public Mover, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(Ledges, StepsUpOnlyLedgesWithinTheStepOffset) {
    LedgeCase c = GetParam();
    // The top spans x = 3 to 7. Walking 6 m from the origin ends near x = 6, still on the ledge
    // and not over its far edge.
    box("Ledge", Vec3(5, c.height * 0.5f, 0), Vec3(4, c.height, 10));  // front face at x = 3
    CharacterMover* m = mover(Vec3(0, 0, 0));
    m->stepOffset = 0.3f;
    walk(*m, Vec3(0), 0.2);  // settle on the floor
    walk(*m, Vec3(3, 0, 0), 2.0);
    Vec3 p = m->gameObject().position();
    if (c.climbs) {
        EXPECT_GT(p.x, 4.0f);
        EXPECT_NEAR(p.y, c.height, 0.05f);
        EXPECT_TRUE(m->isGrounded());
    } else {
        // Blocked at the front face: 3 less the radius of 0.5.
        EXPECT_NEAR(p.x, 2.5f, 0.06f);
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, Ledges,
                         ::testing::Values(LedgeCase{0.15f, true}, LedgeCase{0.28f, true}, LedgeCase{0.45f, false},
                                           LedgeCase{1.0f, false}));

TEST_F(Mover, FollowsTheGroundDownAStepWhileWalking) {
    box("Upper", Vec3(-5, 0.1f, 0), Vec3(10, 0.2f, 10));  // top at 0.2, edge at x = 0
    CharacterMover* m = mover(Vec3(-1, 0.2f, 0));
    walk(*m, Vec3(0), 0.2);
    bool airborne = false;
    // One frame per call, so that a single airborne frame is noticed; one long walk would show
    // only the last state. Each call also starts with no fall speed, as walk() keeps that in a
    // local variable. The 3 m covered lead from x = -1 past the edge at 0.
    for (int i = 0; i < 60; ++i) {
        walk(*m, Vec3(3, 0, 0), 1.0 / 60);
        airborne = airborne || !m->isGrounded();
    }
    EXPECT_FALSE(airborne) << "a step down within the step offset keeps the mover on the ground";
    EXPECT_NEAR(m->gameObject().position().y, 0.0f, 0.05f);
}

TEST_F(Mover, CrouchingAtRunTimeLetsTheCapsulePassUnderALowBeam) {
    box("Beam", Vec3(3, 2.25f, 0), Vec3(2, 1.5f, 10));  // underside at y = 1.5
    CharacterMover* standing = mover(Vec3(0, 0, -2));
    walk(*standing, Vec3(4, 0, 0), 1.5);
    EXPECT_NEAR(standing->gameObject().position().x, 1.5f, 0.06f) << "a 2 m capsule does not fit under 1.5 m";

    standing->setHeight(1.0f);
    // The centre goes to half the new height to keep the feet at the object's origin. Left at 1,
    // the capsule would span y = 0.5 to 1.5 and float above the floor.
    standing->setCenter(Vec3(0, 0.5f, 0));
    walk(*standing, Vec3(4, 0, 0), 1.5);
    EXPECT_GT(standing->gameObject().position().x, 5.0f);
    EXPECT_NEAR(standing->gameObject().position().y, 0.0f, 0.05f);
}

struct RampCase {
    float degrees;
    bool climbs;
};

class Ramps : public Mover, public ::testing::WithParamInterface<RampCase> {};

TEST_P(Ramps, WalksUpSlopesUpToTheSlopeLimit) {
    RampCase c = GetParam();
    // A long slab tilted about Z, its low end buried in the floor near x = 2.
    SceneObject* ramp = world.createObject("Ramp");
    float a = glm::radians(c.degrees);
    // Places the slab's centre so that the low edge of its top face meets the floor at y = 0. At
    // 25° the centre is at about (6.53, 1.66) and that edge at x = 2 - 0.5 · sin 25°, about 1.79.
    ramp->setPosition(Vec3(2 + 5 * std::cos(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0));
    ramp->setEulerAngles(Vec3(0, 0, c.degrees));
    ramp->addComponent<BoxCollider>()->setSize(Vec3(10, 1, 6));
    CharacterMover* m = mover(Vec3(0, 0, 0));
    m->slopeLimit = 45.0f;
    walk(*m, Vec3(0), 0.2);
    walk(*m, Vec3(3, 0, 0), 2.0);
    // Of the 6 m walked about 4 lie on the ramp, and 25° rises 0.47 per metre, so a climb passes 1
    // m with room to spare.
    if (c.climbs) EXPECT_GT(m->gameObject().position().y, 1.0f);
    else EXPECT_LT(m->gameObject().position().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, Ramps, ::testing::Values(RampCase{25.0f, true}, RampCase{60.0f, false}));

TEST_F(Mover, AMoverThatIsDisabledDoesNotMove) {
    CharacterMover* m = mover(Vec3(0, 0, 0));
    m->setEnabled(false);
    m->move(Vec3(1, 0, 0));
    EXPECT_EQ(m->gameObject().position(), Vec3(0, 0, 0));
    EXPECT_TRUE(loggedContaining("move() while the mover is disabled"));
}

}  // namespace
}  // namespace fps::test
