#include <gtest/gtest.h>

#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Runs a routine that records the game and real times at which each wait ended.
class Waiter : public Component {
    FPS_COMPONENT(Waiter)
public:
    std::vector<double> wokeAt;
    std::vector<long> wokeFrame;
    bool real = false;
    double seconds = 1.0;
    int repeats = 1;

    TimedRoutine Run() {
        for (int i = 0; i < repeats; ++i) {
            if (real) co_await waitReal(seconds);
            else co_await waitScaled(seconds);
            wokeAt.push_back(real ? time().realtimeSinceStartup : time().time);
            wokeFrame.push_back(time().frameCount);
        }
    }
    int ticks = 0;
    void Tick() { ++ticks; }
};
FPS_DEFINE_COMPONENT(Waiter)
void Waiter::reflect(ClassBuilder<Waiter>& c) { c.op("Tick", &Waiter::Tick).op("Run", &Waiter::Run); }

class Timing : public WorldFixture {
protected:
    Waiter* makeWaiter(const char* name = "W") { return world.createObject(name)->addComponent<Waiter>(); }
};

TEST_F(Timing, ScaledWaitOfOneSecondWakesOnTheSixtiethFrame) {
    auto* w = makeWaiter();
    w->startRoutine(w->Run());
    step(59);
    EXPECT_TRUE(w->wokeAt.empty());
    step(1);
    ASSERT_EQ(w->wokeAt.size(), 1u);
    EXPECT_NEAR(w->wokeAt[0], 1.0, 1e-6);
}

TEST_F(Timing, ZeroWaitResumesNextFrameNeverTheSame) {
    auto* w = makeWaiter();
    w->seconds = 0.0;
    w->repeats = 3;
    step(1);
    long startFrame = world.time().frameCount;
    w->startRoutine(w->Run());
    step(3);
    EXPECT_EQ(w->wokeFrame, (std::vector<long>{startFrame + 1, startFrame + 2, startFrame + 3}));
}

struct ScaleCase {
    float timeScale;
    bool real;
    bool wakesWithinTwoSeconds;
};

class WaitUnderTimeScale : public Timing, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitUnderTimeScale, RealWaitsRunScaledWaitsStop) {
    const ScaleCase& c = GetParam();
    world.time().timeScale = c.timeScale;
    auto* w = makeWaiter();
    w->real = c.real;
    w->startRoutine(w->Run());
    stepSeconds(2.0);
    EXPECT_EQ(!w->wokeAt.empty(), c.wakesWithinTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, false, true}, ScaleCase{0.00001f, false, false},
                                           ScaleCase{0.0f, false, false}, ScaleCase{0.00001f, true, true},
                                           ScaleCase{0.0f, true, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Timing, DeactivationEndsRoutinesButDelayedCallsSurvive) {
    auto* w = makeWaiter();
    w->startRoutine(w->Run());
    w->invoke("Tick", 0.5);
    w->gameObject().setActive(false);
    stepSeconds(1.5);
    EXPECT_TRUE(w->wokeAt.empty());
    EXPECT_EQ(w->ticks, 1);
    w->gameObject().setActive(true);
    stepSeconds(1.5);
    EXPECT_TRUE(w->wokeAt.empty()) << "an ended routine does not come back";
}

TEST_F(Timing, StoppedHandleEndsTheRoutine) {
    auto* w = makeWaiter();
    RoutineHandle h = w->startRoutine(w->Run());
    EXPECT_TRUE(h.running());
    h.stop();
    stepSeconds(1.5);
    EXPECT_TRUE(w->wokeAt.empty());
    EXPECT_FALSE(h.running());
}

TEST_F(Timing, RoutineOperationCalledByNameIsStarted) {
    auto* w = makeWaiter();
    world.callOperation(*w, "Run");
    stepSeconds(1.1);
    EXPECT_EQ(w->wokeAt.size(), 1u);
}

TEST_F(Timing, RepeatShorterThanAFrameFiresOncePerFrame) {
    auto* w = makeWaiter();
    w->invokeRepeating("Tick", 0.0, 0.001);
    step(10);
    EXPECT_EQ(w->ticks, 10);
    EXPECT_TRUE(w->isInvoking("Tick"));
    w->cancelInvoke("Tick");
    step(3);
    EXPECT_EQ(w->ticks, 10);
    EXPECT_FALSE(w->isInvoking("Tick"));
}

TEST_F(Timing, DelayedCallWithZeroDelayFiresNextFrame) {
    auto* w = makeWaiter();
    step(1);
    w->invoke("Tick", 0.0);
    EXPECT_EQ(w->ticks, 0);
    step(1);
    EXPECT_EQ(w->ticks, 1);
}

TEST_F(Timing, DestroyedComponentsDelayedCallsAreDropped) {
    auto* w = makeWaiter();
    w->invoke("Tick", 0.1);
    world.destroy(&w->gameObject());
    step(30);
    EXPECT_EQ(errorCount(), 0);
}

class PhysicsCounter : public Component {
    FPS_COMPONENT(PhysicsCounter)
public:
    int ticks = 0;
    void onPhysicsTick() override { ++ticks; }
};
FPS_DEFINE_COMPONENT(PhysicsCounter)
void PhysicsCounter::reflect(ClassBuilder<PhysicsCounter>&) {}

TEST_F(Timing, PhysicsRunsAtMostEightStepsAFrameAndSaysSoOnce) {
    auto* p = world.createObject("P")->addComponent<PhysicsCounter>();
    world.step(0.0);        // its first frame: it ticks from the next one
    world.step(1.0 / 3.0);  // 16 steps' worth
    EXPECT_EQ(p->ticks, 8);
    world.step(1.0 / 3.0);
    EXPECT_EQ(p->ticks, 16) << "the dropped time is not carried over";
    world.step(0.02);
    EXPECT_EQ(p->ticks, 17);
    int warnings = 0;
    for (const auto& l : world.log().captured()) warnings += l.text.find("fixed steps") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Timing, RealDeltaIsCappedAndScaled) {
    world.time().timeScale = 0.5f;
    world.step(1.0);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 6.0f);
}

}  // namespace
}  // namespace fps::test
