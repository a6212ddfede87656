/*
 * Checks the mission clock's label and the slow-motion manager by stepping a small world in frames
 * of 1/60 s and reading the result after a chosen number of frames. The clock counts game time, so
 * its tests depend on the time scale. The slow-motion tests change that scale and measure its
 * recovery in real time. step() takes frames and stepSeconds() real seconds, so at scale 0.5 four
 * stepped seconds move the clock by two.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "platform/Time.h"

namespace fps::test {
namespace {

// ---------------------------------------------------------------- the mission clock

class Clock : public WorldFixture {
protected:
    Clock() {
        SceneObject* o = world.createObject("Clock");
        label = o->addComponent<Label>();
        clock = o->addComponent<TimeCalculatorScript>();
        clock->timerText = label;
    }
    /// Steps whole frames of 1/60 s until `seconds` of game time have passed.
    void play(double seconds) { step(int(seconds * 60.0 + 0.5)); }
    Label* label = nullptr;
    TimeCalculatorScript* clock = nullptr;
};

struct ClockCase {
    double seconds;
    const char* shows;
};
class ClockTable : public Clock, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTable, ShowsMinutesAndWholeSecondsWithoutLeadingZeros) {
    play(GetParam().seconds);
    EXPECT_EQ(label->text, GetParam().shows);
}

// Seconds are cut, not rounded: 59.5 shows 59, and 765.5 is 12 minutes (720) plus 45.5, shown as
// 45. At exactly 60.0 the minute has not rolled over yet, which happens one frame later.
INSTANTIATE_TEST_SUITE_P(MissionClock, ClockTable,
                         ::testing::Values(ClockCase{1.0 / 60.0, "0 : 0"}, ClockCase{0.5, "0 : 0"},
                                           ClockCase{7.0 + 1.0 / 60.0, "0 : 7"}, ClockCase{59.5, "0 : 59"},
                                           ClockCase{60.0, "0 : 60"},  // the frame the minute completes
                                           ClockCase{60.0 + 1.0 / 60.0, "1 : 0"}, ClockCase{75.5, "1 : 15"},
                                           ClockCase{765.5, "12 : 45"}));

// 60 * 130 frames are 130 seconds, enough to complete two minutes, at 60 and at 120. Each
// completion may show ": 60" in a single frame, hence two in all.
TEST_F(Clock, AMinuteShowsSixtyForExactlyOneFrame) {
    int sixties = 0;
    for (int i = 0; i < 60 * 130; ++i) {
        step(1);
        // The bool adds 1 when the label ends in 60 and 0 otherwise.
        sixties += label->text.ends_with(": 60");
    }
    EXPECT_EQ(sixties, 2);
    EXPECT_EQ(clock->minuteCount, 2);
}

// Starts just short of the hour: 59.99 s plus one frame is about 60.007, shown as "59 : 60". The
// next frame rolls the minute to 60, writes the label, and only then turns the 60 minutes into an
// hour. That is why the label still reads "60 : 0" while minuteCount is already 0.
TEST_F(Clock, HoursAreCountedButNeverShown) {
    clock->minuteCount = 59;
    clock->secondsCount = 59.99;
    step(1);
    EXPECT_EQ(label->text, "59 : 60");
    step(1);
    EXPECT_EQ(label->text, "60 : 0");
    EXPECT_EQ(clock->minuteCount, 0);
    EXPECT_EQ(clock->hourCount, 1);
    step(1);
    EXPECT_EQ(label->text, "0 : 0");
}

// Thirty real seconds at the paused scale must add less than one whole second to the label. Four
// more at half speed add two, which takes it from 3 to 5.
TEST_F(Clock, StandsStillWhilePausedAndSlowsInSlowMotion) {
    play(3.0);
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    stepSeconds(30.0);
    EXPECT_EQ(label->text, "0 : 3");
    world.time().timeScale = 0.5f;
    stepSeconds(4.0);
    EXPECT_EQ(label->text, "0 : 5");
}

// ---------------------------------------------------------------- slow motion

class SlowMotion : public HudFixture {
protected:
    SlowMotion() {
        makeHud();
        player = world.createObject("Player");
        SceneObject* o = world.createObject("Time");
        // The object stays inactive until UIM and player are set, so the manager does not come to
        // life without them.
        o->setActive(false);
        manager = o->addComponent<TimeManagerScript>();
        manager->UIM = hud;
        manager->player = player;
        o->setActive(true);
    }
    float scale() { return world.time().timeScale; }
    SceneObject* player = nullptr;
    TimeManagerScript* manager = nullptr;
};

// Recovery adds 0.5 per real second: 0.05 + 0.5 = 0.55 after one second, 0.975 after 1.85, and the
// missing 0.95 is made up after 0.95 / 0.5 = 1.9 seconds. The extra kDt gives one frame of slack
// for rounding.
TEST_F(SlowMotion, RecoversToFullSpeedInRealTime) {
    manager->isTime = true;
    manager->DoSlowMotion();
    EXPECT_FLOAT_EQ(scale(), 0.05f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.01f);
    stepSeconds(1.0);
    EXPECT_NEAR(scale(), 0.55f, 0.01f) << "half a unit per real second, whatever the scale";
    stepSeconds(0.85);
    EXPECT_LT(scale(), 1.0f);
    stepSeconds(0.05 + kDt);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "back to full speed 1.9 real seconds after 0.05";
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.01f) << "the physics step is not restored";
}

// isTime is left at its default here. DoSlowMotion only lowers the scale, and without that flag
// nothing raises it again.
TEST_F(SlowMotion, WithoutRecoveryTheGameStaysSlow) {
    manager->DoSlowMotion();
    stepSeconds(5.0);
    EXPECT_FLOAT_EQ(scale(), 0.05f);
}

// Takes away one condition at a time, first the running game, then the active player. The last two
// seconds are just over the 1.9 that recovery from 0.05 needs.
TEST_F(SlowMotion, RecoveryHoldsWhilePausedOrWithoutAPlayer) {
    manager->isTime = true;
    manager->DoSlowMotion();
    hud->isGamePause = true;
    stepSeconds(3.0);
    EXPECT_FLOAT_EQ(scale(), 0.05f);
    hud->isGamePause = false;
    player->setActive(false);
    stepSeconds(3.0);
    EXPECT_FLOAT_EQ(scale(), 0.05f);
    player->setActive(true);
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

// The physics step has a floor of 0.001, so a scale of zero does not make it zero too. Recovery
// from 0 takes 1 / 0.5 = 2 real seconds.
TEST_F(SlowMotion, AFactorOfZeroKeepsAPhysicsStepOfAMillisecond) {
    manager->slowDownFactor = 0.0f;
    manager->isTime = true;
    manager->DoSlowMotion();
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.001f);
    stepSeconds(1.0);
    EXPECT_NEAR(scale(), 0.5f, 0.01f) << "recovers from a standstill";
    stepSeconds(1.0 + kDt);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

// StopTime also clears isTime. With the flag still set, the second stepped below would lift the
// scale from 0 to about 0.5.
TEST_F(SlowMotion, StopAndStartTime) {
    manager->StopTime();
    EXPECT_FALSE(manager->isTime);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    manager->StartTime();
    EXPECT_TRUE(manager->isTime);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(SlowMotion, CreationBringsASlowedGameBackToFullSpeed) {
    world.time().timeScale = 0.3f;
    SceneObject* o = world.createObject("Second");
    // The object is active when the component is added, so the manager comes to life inside this
    // call and the scale is back at 1 without a step.
    o->addComponent<TimeManagerScript>();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(TimeManagerScript::Instance.get(), manager) << "the first live one keeps the field";
}

}  // namespace
}  // namespace fps::test
