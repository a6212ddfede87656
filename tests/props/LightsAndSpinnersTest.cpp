/*
 * Steps small worlds and checks three per-frame behaviours: a light whose intensity flickers
 * within a range, an object that turns by a fixed angle each frame, and one that turns with an
 * input axis scaled by frame time. The spinner cases vary the time step, and the stick test stops
 * time altogether, to tell the two kinds of turning apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/view/Light.h"
#include "props/Lightflicker.h"
#include "props/RotateCamera.h"
#include "props/TrafficVehicleRotatorScript.h"
#include "props/PropsFixture.h"

namespace fps::test {
namespace {

class Flicker : public PropsFixture {
protected:
    // Returns the light and hands back its flicker through the reference, so a test can tune one
    // and read the other.
    Light* lamp(const std::string& name, Lightflicker*& flicker) {
        SceneObject* o = world.createObject(name);
        Light* light = o->addComponent<Light>();
        light->type = "point";
        flicker = o->addComponent<Lightflicker>();
        return light;
    }
};

TEST_F(Flicker, StaysWithinItsRangeAndTwoLightsDiffer) {
    Lightflicker* fa = nullptr;
    Lightflicker* fb = nullptr;
    Light* a = lamp("A", fa);
    Light* b = lamp("B", fb);
    fb->minFlickerIntensity = 1.0f;  // a second room's lamp tuned differently still flickers on its own seed
    fb->maxFlickerIntensity = 2.0f;
    // The bounds start inverted, so the first sample replaces both.
    float loA = 1e9f, hiA = -1e9f;
    int differing = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        ASSERT_GE(a->intensity, 0.5f);
        ASSERT_LE(a->intensity, 2.5f);
        ASSERT_GE(b->intensity, 1.0f);
        ASSERT_LE(b->intensity, 2.0f);
        loA = std::min(loA, a->intensity);
        hiA = std::max(hiA, a->intensity);
        // Map b back onto a's range: equal samples of the noise would give equal values.
        float bAsA = 0.5f + (b->intensity - 1.0f) * 2.0f;
        // Adds one for each frame where the rescaled values are clearly apart. For b at 1.5 the
        // rescaled value is 0.5 + 0.5 × 2 = 1.5, the middle of both ranges.
        differing += std::fabs(bAsA - a->intensity) > 0.05f;
    }
    EXPECT_GT(hiA - loA, 0.3f) << "ten seconds of flicker move the light";
    EXPECT_NE(fa->randomintensity, fb->randomintensity);
    EXPECT_GE(fa->randomintensity, 0.0f);
    EXPECT_LE(fa->randomintensity, 6.0f);
    // More than half of the 600 frames must differ, which leaves room for moments when the two
    // curves cross.
    EXPECT_GT(differing, 300) << "each light reads its own stretch of the noise";
    EXPECT_EQ(fa->mylight.get(), a);
}

TEST_F(Flicker, ALightAddedLaterIsFoundAndNoLightIsNoFault) {
    SceneObject* o = world.createObject("Bare");
    Lightflicker* f = o->addComponent<Lightflicker>();
    step(3);
    EXPECT_FALSE(f->mylight);
    EXPECT_EQ(errorCount(), 0);
    Light* light = o->addComponent<Light>();
    // Far outside the flicker's range, so a value of at most 2.5 after one step proves that the
    // flicker found the light and wrote to it.
    light->intensity = 100.0f;
    step();
    EXPECT_EQ(f->mylight.get(), light);
    EXPECT_LE(light->intensity, 2.5f);
}

struct SpinCase {
    const char* name;
    bool isRotate;
    double dt;
    Vec3 rotations;
    int frames;
    float expectedYaw;  ///< degrees, in [0, 360)
};

class Spinner : public PropsFixture, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spinner, TurnsByItsRotationsEachFrameWhateverTheFrameTime) {
    const SpinCase& p = GetParam();
    SceneObject* o = nullptr;
    auto* spin = dormant<TrafficVehicleRotatorScript>("Wheel", o);
    // The fields are set before the object is activated, so the first frame already uses them.
    spin->rotations = p.rotations;
    spin->isRotate = p.isRotate;
    spin->speed = 1000.0f;  // plays no part
    o->setActive(true);
    for (int i = 0; i < p.frames; ++i) world.step(p.dt);
    EXPECT_NEAR(o->eulerAngles().y, p.expectedYaw, 1e-2f);
}

// Ten frames of 2 degrees give 20 at either frame rate, and ten of -3 give -30, which reads as
// 330.
INSTANTIATE_TEST_SUITE_P(Props, Spinner, ::testing::Values(
    SpinCase{"SixtyFps", true, 1.0 / 60, Vec3(0, 2, 0), 10, 20.0f},
    SpinCase{"ThirtyFpsSamePerFrame", true, 1.0 / 30, Vec3(0, 2, 0), 10, 20.0f},
    SpinCase{"BackwardsWraps", true, 1.0 / 60, Vec3(0, -3, 0), 10, 330.0f},
    SpinCase{"OffStaysStill", false, 1.0 / 60, Vec3(0, 5, 0), 10, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture, so it must not call GetParam().
TEST_F(Spinner, TurnsAboutItsOwnAxesNotTheWorlds) {
    SceneObject* o = nullptr;
    auto* spin = dormant<TrafficVehicleRotatorScript>("Tilted", o);
    spin->rotations = Vec3(0, 0, 90);  // a quarter roll per frame
    o->setEulerAngles(Vec3(0, 90, 0));  // facing +X
    o->setActive(true);
    step();
    // Rolling about its own forward (+X now) carries its up axis onto world -Z or +Z, never off the YZ plane.
    Vec3 up = o->up();
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-4f);
    // Forward is the axis of the roll, so it must stay on +X; a turn about the world's Z would
    // move it.
    EXPECT_NEAR(o->forward().x, 1.0f, 1e-4f);
}

class StickTurn : public PropsFixture {};

TEST_F(StickTurn, TurnsAgainstTheStickByFrameTimeAndSpeed) {
    auto* rc = live<RotateCamera>("Showcase");
    rc->RotationSpeed = 30.0f;
    input->setAxis("Mouse X", 2.0f);
    step(6);  // 6 × 2 × (1/60) × 30 = 6 degrees, to the left
    EXPECT_NEAR(rc->gameObject().eulerAngles().y, 354.0f, 1e-2f);
    // A time scale of zero makes the frame time zero, so the yaw must hold although the stick is
    // still pushed.
    world.time().timeScale = 0.0f;
    step(6);
    EXPECT_NEAR(rc->gameObject().eulerAngles().y, 354.0f, 1e-2f) << "frame time is scaled time";
}

}  // namespace
}  // namespace fps::test
