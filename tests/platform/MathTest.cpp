/*
 * Checks the math helpers against angles, positions and curves worked out by hand. Rotations are
 * compared by the angle between them in degrees and vectors by distance, because different numbers
 * can stand for one rotation and floats seldom match exactly. The expectations fix the axes: x is
 * right, y is up and z is forward. smoothDamp keeps its velocity in a variable of the caller, so
 * those tests carry the same variable through their loops.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Math.h"

namespace fps::test {
namespace {

::testing::AssertionResult near(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    // Written so that NaN fails: a comparison with NaN is false, and control falls through to the
    // message that shows both vectors.
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

struct EulerCase {
    Vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesReadBackAsTheSameRotation) {
    Quat q = quatFromEuler(GetParam().degrees);
    Vec3 e = eulerFromQuat(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
    // Compares rotations and not angles: a pitch of -80 can read back as 280, and at a pitch of 90
    // yaw and roll turn about the same axis, so many pairs of them give one rotation.
    EXPECT_LT(angleBetween(quatFromEuler(e), q), 0.05f) << e.x << " " << e.y << " " << e.z;
}

// The pitches 90, -90 and 270 look straight down or up, where yaw and roll cannot be told apart;
// 89.5 sits just beside that point.
INSTANTIATE_TEST_SUITE_P(
    Grid, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 0, 0}}, EulerCase{{-80, 45, 0}}, EulerCase{{10, 200, 30}},
                      EulerCase{{45, 359, -60}}, EulerCase{{-30, -90, 170}}, EulerCase{{89.5f, 10, 5}},
                      EulerCase{{90, 30, 20}}, EulerCase{{-90, 300, 45}}, EulerCase{{270, 0, 0}}));

TEST(Euler, AnglesTurnTheAxesTheWayTheGameExpects) {
    EXPECT_TRUE(near(quatFromEuler({0, 90, 0}) * kForward, kRight));
    EXPECT_TRUE(near(quatFromEuler({90, 0, 0}) * kForward, -kUp)) << "positive pitch looks down";
    EXPECT_TRUE(near(quatFromEuler({0, 0, 90}) * kRight, kUp));
    // Roll first, then pitch, then yaw: the pitched view is then swung round.
    float s = std::sin(glm::radians(30.0f)), c = std::cos(glm::radians(30.0f));
    // Pitch alone gives (0, -0.5, 0.866); the yaw of 90 then carries z onto x, which gives (0.866,
    // -0.5, 0).
    EXPECT_TRUE(near(quatFromEuler({30, 90, 0}) * kForward, Vec3(c, -s, 0)));
    // Roll alone gives (-0.5, 0.866, 0); the yaw takes x onto -z, so the -0.5 in x ends as +0.5 in
    // z.
    EXPECT_TRUE(near(quatFromEuler({0, 90, 30}) * kUp, Vec3(0, c, s))) << "the roll is carried round by the yaw";
}

TEST(Euler, ReadBackAnglesAreInZeroTo360) {
    EXPECT_TRUE(near(eulerFromQuat(quatFromEuler({-10, -20, -30})), Vec3(350, 340, 330), 1e-3f));
    // A full turn has to come back as 0. A result just under 360 would fail, as near knows nothing
    // of wrapping.
    EXPECT_TRUE(near(eulerFromQuat(quatFromEuler({0, 360, 0})), Vec3(0, 0, 0), 1e-3f));
}

TEST(Rotations, LookRotationFacesTheDirectionAndStaysUpright) {
    Vec3 dir = glm::normalize(Vec3(1, -0.5f, 2));
    Quat q = lookRotation(dir);
    EXPECT_TRUE(near(q * kForward, dir));
    EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f) << "no roll";
    EXPECT_GT((q * kUp).y, 0.0f);
    EXPECT_TRUE(near(lookRotation(kRight) * kForward, kRight));
    // A zero direction has no facing and cannot be normalised; the identity rotation is expected
    // for it.
    EXPECT_LT(angleBetween(lookRotation(Vec3(0)), Quat(1, 0, 0, 0)), 1e-3f);
    // Direction and up axis are parallel here, so their cross product is zero and cannot supply
    // the right axis.
    EXPECT_TRUE(near(lookRotation(kUp) * kForward, kUp)) << "straight up still looks up";
    EXPECT_TRUE(near(lookRotation(kForward, kRight) * kUp, kRight)) << "the up hint is honoured";
}

TEST(Rotations, SlerpGoesTheShortWayAtConstantSpeed) {
    Quat a = quatFromEuler({0, 0, 0}), b = quatFromEuler({0, 90, 0});
    EXPECT_LT(angleBetween(slerp(a, b, 0), a), 1e-3f);
    EXPECT_LT(angleBetween(slerp(a, b, 1), b), 1e-3f);
    // A quarter of 90 degrees is 22.5: at constant speed the angle grows in proportion to t.
    EXPECT_NEAR(angleBetween(slerp(a, b, 0.25f), a), 22.5f, 0.01f);
    EXPECT_NEAR(angleBetween(slerp(a, -b, 0.5f), a), 45.0f, 0.01f) << "-b is the same rotation as b";
    EXPECT_LT(angleBetween(slerp(a, b, 2.0f), b), 1e-3f) << "t is clamped";
    // Turning towards a look rotation by a factor each step closes in, as a turret would.
    Quat q = a, goal = lookRotation(Vec3(1, 0.5f, -1));
    // Each step leaves 0.6 of the remaining angle. 0.6 to the 20th power is about 0.000037, so
    // even from 180 degrees less than 0.007 is left.
    for (int i = 0; i < 20; ++i) q = slerp(q, goal, 0.4f);
    EXPECT_LT(angleBetween(q, goal), 0.01f);
}

TEST(Rotations, NlerpEndsAtItsEndsAndStaysUnitLength) {
    Quat a = quatFromEuler({10, 20, 30}), b = quatFromEuler({-40, 100, 0});
    EXPECT_LT(angleBetween(nlerp(a, b, 0), a), 1e-3f);
    EXPECT_LT(angleBetween(nlerp(a, b, 1), b), 1e-3f);
    Quat m = nlerp(a, -b, 0.5f);
    EXPECT_NEAR(glm::length(m), 1.0f, 1e-5f);
    // By symmetry the midpoint lies equally far from both ends; nlerp keeps no such proportion at
    // other values of t.
    EXPECT_NEAR(angleBetween(m, a), angleBetween(m, b), 0.5f);
}

TEST(Rotations, RotateTowardsStopsAtTheTarget) {
    Quat a(1, 0, 0, 0), b = quatFromEuler({0, 90, 0});
    EXPECT_NEAR(angleBetween(rotateTowards(a, b, 30), a), 30.0f, 0.01f);
    // The ends are 90 degrees apart, so a limit of 120 lands on the target and not 30 degrees past
    // it.
    EXPECT_LT(angleBetween(rotateTowards(a, b, 120), b), 1e-3f);
}

TEST(Scalars, ClampLerpAndFriends) {
    EXPECT_EQ(clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(clamp(-5, 0, 3), 0);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f) << "t is clamped";
    EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_TRUE(near(lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), Vec3(1, 2, 3)));
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    // With equal ends the formula would divide by zero; 0 is expected instead.
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 2.0f, 3.5f), 0.0f);
}

struct TowardsCase {
    float current, target, step, expected;
};

class MoveTowards : public ::testing::TestWithParam<TowardsCase> {};

TEST_P(MoveTowards, StepsWithoutPassingTheTarget) {
    const TowardsCase& c = GetParam();
    EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.step), c.expected);
}

// The second case would pass 10 and stops there, the fourth is already at its target, and in the
// last a negative step moves away from the target, from 0 to -2.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTowards,
                         ::testing::Values(TowardsCase{0, 10, 3, 3}, TowardsCase{9, 10, 3, 10},
                                           TowardsCase{0, -10, 3, -3}, TowardsCase{5, 5, 1, 5},
                                           TowardsCase{0, 10, -2, -2}));

TEST(Scalars, MoveTowardsInSpaceKeepsTheDirection) {
    // The distance is 5, so a step of 2.5 covers half of it. Stepping each axis by itself would
    // give (2.5, 2.5, 0).
    EXPECT_TRUE(near(moveTowards(Vec3(0), Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2, 0)));
    EXPECT_TRUE(near(moveTowards(Vec3(0), Vec3(3, 4, 0), 9), Vec3(3, 4, 0)));
}

TEST(Scalars, DeltaAngleTakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    // Half a turn could carry either sign; the positive one is expected.
    EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(deltaAngle(-720, 90), 90);
}

TEST(SmoothDamp, ApproachesTheTargetWithoutOvershootInAboutItsTime) {
    float x = 0, v = 0;
    float previous = 0;
    for (int i = 0; i < 60; ++i) {  // 1 s at 60 Hz, smooth time 0.25 s
        // v is read and updated by the call, so it must be the same variable each time; a fresh
        // zero would restart the gentle beginning on every frame.
        x = smoothDamp(x, 10, v, 0.25f, 1.0f / 60);
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 10.0f);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.15f);
    float y = 0, w = 0;
    y = smoothDamp(y, 10, w, 0.25f, 1.0f / 60);
    EXPECT_LT(y, 0.2f) << "it starts gently";
}

TEST(SmoothDamp, RespectsTheSpeedLimitAndStandsStillWithoutTime) {
    float x = 0, v = 0;
    for (int i = 0; i < 30; ++i) {
        float before = x;
        // At 5 units per second a call of 0.1 s may move at most 0.5, however far away 100 is; the
        // 1e-3 allows for rounding.
        x = smoothDamp(x, 100, v, 0.1f, 0.1f, 5.0f);
        EXPECT_LE(x - before, 5.0f * 0.1f + 1e-3f);
    }
    // v still holds what the loop left in it, so a zero time step has to keep the value in spite
    // of that velocity, and without dividing by the step.
    float still = smoothDamp(3.0f, 10.0f, v, 0.5f, 0.0f);
    EXPECT_EQ(still, 3.0f);
    Vec3 p(0), pv(0);
    for (int i = 0; i < 120; ++i) p = smoothDamp(p, Vec3(4, 0, -3), pv, 0.3f, 1.0f / 60);
    EXPECT_TRUE(near(p, Vec3(4, 0, -3), 0.05f));
}

TEST(Perlin, StaysInZeroToOneAndVariesSmoothly) {
    float lo = 1, hi = 0;
    double sum = 0;
    int n = 0;
    // About 3800 samples over negative and positive coordinates. Steps of 0.37 and 0.29 fall
    // mostly between lattice points, where the noise can leave its mid level.
    for (float x = -20; x < 20; x += 0.37f)
        for (float y = -5; y < 5; y += 0.29f) {
            float v = perlinNoise(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            ++n;
            // A shift of 0.001 may change the value by less than 0.01, so a jump at the edge of a
            // cell would show if a sample lies beside it.
            EXPECT_LT(std::abs(perlinNoise(x + 1e-3f, y) - v), 0.01f) << "continuous at " << x << ", " << y;
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.3f) << "it really varies";
    EXPECT_GT(hi, 0.7f);
    EXPECT_NEAR(sum / n, 0.5, 0.05);
    EXPECT_EQ(perlinNoise(3.3f, 7.1f), perlinNoise(3.3f, 7.1f));
    EXPECT_FLOAT_EQ(perlinNoise(4, -2), 0.5f) << "the lattice points are the mid level";
}

}  // namespace
}  // namespace fps::test
