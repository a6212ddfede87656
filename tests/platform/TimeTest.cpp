/*
 * Steps a world frame by frame and checks when waits, delayed calls and physics ticks happen.
 * Small components run routines that suspend on the scaled or the real clock and note when they
 * resumed, or count their ticks; the tests set the time scale, start the work, step, then compare.
 * Results depend on the order of those calls, since routines and calls advance only while the
 * world steps. Other tests cover how stopping, deactivating or destroying ends pending work.
 */
#include <gtest/gtest.h>

#include <functional>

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
            // Reads the same clock the wait ran on, so the entry can be compared with the wait's
            // length.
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
    // Fifty-nine frames come to about 0.983 s, just short of the wait; the sixtieth brings the
    // clock to 1.0.
    step(59);
    EXPECT_TRUE(w->wokeAt.empty());
    step(1);
    ASSERT_EQ(w->wokeAt.size(), 1u);
    EXPECT_NEAR(w->wokeAt[0], 1.0, 1e-6);
}

// A zero wait still gives up the current frame, so a loop of them cannot spin inside one frame:
// three repeats begun in frame F wake in F+1, F+2 and F+3.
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

// One combination of clock and scale. At 0.00001, two real seconds add only 0.00002 scaled
// seconds, so a one second scaled wait stays pending while a real one ends.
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
    // Long enough for the one second wait to finish if activation had resumed the routine or begun
    // it again.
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

/// Sets a flag when the routine's frame (its locals) is freed.
struct FreedFlag {
    // Points at the caller's variable, which must outlive the routine's frame because the
    // destructor writes through it.
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

class Holder : public Component {
    FPS_COMPONENT(Holder)
public:
    TimedRoutine Hold(bool* freed) {
        FreedFlag flag{freed};
        // Far longer than the few frames the test steps, so the frame can be freed only by the
        // stop and not by the wait ending.
        co_await waitScaled(100.0);
    }
};
FPS_DEFINE_COMPONENT(Holder)
void Holder::reflect(ClassBuilder<Holder>&) {}

struct StopCase {
    const char* name;
    std::function<void(RoutineHandle&, Holder&)> stop;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class StoppedWhileWaiting : public Timing, public ::testing::WithParamInterface<StopCase> {};

// A stopped routine lets go of what it holds now, not when its wait would have ended.
TEST_P(StoppedWhileWaiting, FreesItsFrameAtOnce) {
    auto* h = world.createObject("H")->addComponent<Holder>();
    bool freed = false;
    RoutineHandle r = h->startRoutine(h->Hold(&freed));
    step(2);
    ASSERT_FALSE(freed);
    GetParam().stop(r, *h);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(r.running());
    // Runs the scheduler once more after the frame is gone, when nothing may try to resume it.
    step(1);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedWhileWaiting,
    ::testing::Values(StopCase{"Handle", [](RoutineHandle& r, Holder&) { r.stop(); }},
                      StopCase{"Deactivation", [](RoutineHandle&, Holder& h) { h.gameObject().setActive(false); }},
                      StopCase{"StopAll", [](RoutineHandle&, Holder& h) { h.stopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

/// Each routine waits once and notes the frame it woke in.
class Napper : public Component {
    FPS_COMPONENT(Napper)
public:
    TimedRoutine Nap(double seconds, bool real, long* woke) {
        if (real) co_await waitReal(seconds);
        else co_await waitScaled(seconds);
        *woke = time().frameCount;
    }
};
FPS_DEFINE_COMPONENT(Napper)
void Napper::reflect(ClassBuilder<Napper>&) {}

// Thousands of waits, short and long (past the scheduler's 8 s wheel), scaled and real, begun at
// different times under a changing time scale: each ends in the first later frame whose clock has
// reached its due time, as a frame-by-frame check of every wait would find.
TEST_F(Timing, ManyWaitsEachEndInTheFrameTheirClockReachesTheirDueTime) {
    struct Nap {
        double seconds;
        bool real;
        long startFrame;
        double start = 0;
        long woke = -1;
    };
    // Filled completely before any routine starts, because the routines keep pointers to the woke
    // fields and a later push_back could move the elements.
    std::vector<Nap> naps;
    // A fixed seed keeps the run repeatable. About a tenth of the naps get a zero wait, a third
    // use the real clock, and starts are spread over frames 0, 100, 200 and 300.
    Random r(5);
    for (int i = 0; i < 3000; ++i)
        naps.push_back({r.range(0.0f, 1.0f) < 0.1f ? 0.0 : double(r.range(0.0f, 20.0f)), i % 3 == 0, long(i % 4) * 100});
    auto* n = world.createObject("N")->addComponent<Napper>();
    // The leading 0.0 stands for the time before the first step, so index f lines up with
    // frameCount f, which the final comparison relies on.
    std::vector<double> scaled{0.0}, real{0.0};  // each clock after frame f
    for (long f = 0; f < 2400; ++f) {
        for (Nap& nap : naps)
            if (nap.startFrame == f) {
                // Taken between steps, from the clock the wait will use, so start plus seconds is
                // the due time.
                nap.start = nap.real ? world.time().realtimeSinceStartup : world.time().time;
                n->startRoutine(n->Nap(nap.seconds, nap.real, &nap.woke));
            }
        // Normal, half, stopped, then double speed. At sixty frames a second the 2400 frames give
        // 40 real seconds and over 70 scaled ones, enough for the longest nap of 20 s begun at
        // frame 300.
        world.time().timeScale = f < 150 ? 1.0f : f < 250 ? 0.5f : f < 300 ? 0.0f : 2.0f;
        step(1);
        scaled.push_back(world.time().time);
        real.push_back(world.time().realtimeSinceStartup);
    }
    for (const Nap& nap : naps) {
        const std::vector<double>& clock = nap.real ? real : scaled;
        long expected = -1;
        // The search begins one frame after the start, so a zero nap begun at frame 100 is
        // expected in 101 and not in 100.
        for (long f = nap.startFrame + 1; f < long(clock.size()); ++f)
            if (clock[size_t(f)] + Time::kEpsilon >= nap.start + nap.seconds) {
                expected = f;
                break;
            }
        // Without this check, a nap that never woke would match an expected frame that was never
        // found, as both would be -1.
        ASSERT_NE(expected, -1);
        EXPECT_EQ(nap.woke, expected) << nap.seconds << (nap.real ? " s real" : " s scaled") << " from frame "
                                      << nap.startFrame;
    }
}

// Run returns a routine instead of doing its work at once; calling it by name must also start it,
// or the wait would never end.
TEST_F(Timing, RoutineOperationCalledByNameIsStarted) {
    auto* w = makeWaiter();
    world.callOperation(*w, "Run");
    stepSeconds(1.1);
    EXPECT_EQ(w->wokeAt.size(), 1u);
}

// A frame spans about sixteen periods of 0.001 s, yet the missed ones are not made up: ten frames
// give ten ticks.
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
    // Well past the 0.1 s delay, so the call's due time comes after its target is gone. The
    // component pointer is not used again; only the error count is read.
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

// A third of a second is also the longest frame the clock accepts. Each such frame runs 8 steps
// and drops the rest, giving 8, then 16; the 0.02 s frame adds one step, where carried time would
// have added more. Two frames hit the limit, but one warning is logged.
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

// The cap comes before the scale: 1 s is cut to 1/3 s, then halved to 1/6 s. In the other order,
// 0.5 s would be cut to 1/3 s.
TEST_F(Timing, RealDeltaIsCappedAndScaled) {
    world.time().timeScale = 0.5f;
    world.step(1.0);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 6.0f);
}

}  // namespace
}  // namespace fps::test
