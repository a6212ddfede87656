// The match clock: its display at any frame rate, the last-second ticks and the one time-up.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "mission/HudFixture.h"
#include "platform/SceneObject.h"
#include "teammatch/TDMTimeHandlerScript.h"

namespace fps::test {
namespace {

// Sets up one clock with a sound board, a hidden result screen and, if wanted, a label. Tests read
// the clock's own fields as well as the text, the log and the sounds it leaves behind.
class MatchClock : public HudFixture {
protected:
    // The clock's object stays inactive until its time, label and result screen are set, so it
    // starts with the test's values.
    void build(double seconds, bool withLabel = true) {
        ASSERT_TRUE(loadScene(R"({"objects": []})", "MultiPlayer"));
        makeSoundBoard();
        board->timerTik = namedClip("tick", 0.05f);
        result = world.createObject("Result");
        result->setActive(false);
        SceneObject* o = world.createObject("Clock");
        o->setActive(false);
        clock = o->addComponent<TDMTimeHandlerScript>();
        if (withLabel) clock->timerText = world.createObject("Text", o)->addComponent<Label>();
        clock->time = seconds;
        clock->TDMCompletaionScreen = result;
        o->setActive(true);
        // Sounds are counted from here, so anything played during the set-up is left out.
        mark = audio->journalMark();
    }
    // Counts whole-line matches, so the trailing space in "timesUp " matters: without it nothing
    // would be found.
    int linesSaying(const std::string& text) const {
        int n = 0;
        for (const auto& l : world.log().captured()) n += l.text == text;
        return n;
    }
    std::string shownText() const { return clock->timerText->text; }
    /// Steps frames of `dt` until the clock stops or `seconds` of game time have passed.
    void run(double dt, double seconds) {
        const double end = world.time().time + seconds;
        while (world.time().time < end && !clock->timesUp) world.step(dt);
    }

    TDMTimeHandlerScript* clock = nullptr;
    SceneObject* result = nullptr;
};

struct ClockCase {
    double start;
    int fps;
    const char* firstShown;  // after the first step of the clock
};
// Names the case by start time and frame rate in failure messages.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.start << " s at " << c.fps << " fps"; }

class ClockDisplay : public MatchClock, public ::testing::WithParamInterface<ClockCase> {};

// The first step only shows the initial text. The second takes one frame off the time and shows
// the rest rounded down: 600 s at 30 fps becomes 599.967 s and reads 09:59.
TEST_P(ClockDisplay, ShowsWholeMinutesAndSecondsLeftRoundedDown) {
    const ClockCase& c = GetParam();
    build(c.start);
    const double dt = 1.0 / c.fps;
    world.step(dt);
    EXPECT_EQ(shownText(), "Time Left: 20:00:000") << "the first text, before the first step";
    world.step(dt);
    EXPECT_EQ(shownText(), c.firstShown);
    EXPECT_NEAR(clock->time, c.start - dt, 1e-6) << "one frame's time per frame";
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ClockDisplay,
    ::testing::Values(ClockCase{600, 30, "09:59"}, ClockCase{600, 60, "09:59"}, ClockCase{600, 144, "09:59"},
                      ClockCase{60.01, 30, "00:59"}, ClockCase{60.01, 60, "00:59"},
                      // A 144 fps frame is shorter than the 0.01 s over the minute.
                      ClockCase{60.01, 144, "01:00"}, ClockCase{60.02, 30, "00:59"},
                      ClockCase{125.5, 30, "02:05"}, ClockCase{125.5, 60, "02:05"}, ClockCase{125.5, 144, "02:05"},
                      ClockCase{0.5, 60, "00:00"}));

// Rounding the seconds apart from the minutes could turn 59.9999 into "00:60". The values sit just
// under and on whole minutes, and nextafter gives the largest double below 60. 599.7 must read
// 09:59, as rounding up would make it ten minutes.
TEST(ClockText, NeverShowsSixtySeconds) {
    for (double t : {59.9999, 119.99999, 60.0, 0.0001, 3599.999, std::nextafter(60.0, 0.0)})
        EXPECT_TRUE(std::regex_match(TDMTimeHandlerScript::clockText(t), std::regex("\\d\\d:[0-5]\\d"))) << t;
    EXPECT_EQ(TDMTimeHandlerScript::clockText(60.0), "01:00");
    EXPECT_EQ(TDMTimeHandlerScript::clockText(599.7), "09:59");
}

class ClockRun : public MatchClock, public ::testing::WithParamInterface<int> {};

// Runs a full ten minutes at each frame rate and notes when ticks sound and which texts appear.
// The parameter is the frame rate.
TEST_P(ClockRun, TicksAtFiveToOneThenOpensTheResultOnce) {
    const double dt = 1.0 / GetParam();
    build(600);
    std::vector<double> tickedAt;
    std::vector<std::string> shown;
    const double start = world.time().time;
    // The ten extra seconds bound the loop, so a clock that never finishes fails the ASSERT after
    // it and does not hang the test.
    while (!clock->timesUp && world.time().time < start + 610) {
        const int before = played("tick");
        world.step(dt);
        // Stores the time left on the clock, not the time passed, so the ticks can be compared
        // with the seconds 5 to 1.
        if (played("tick") > before) tickedAt.push_back(clock->time);
        if (shown.empty() || shown.back() != shownText()) shown.push_back(shownText());
    }
    ASSERT_TRUE(clock->timesUp);
    // The extra frame is the first step, which shows the initial text and takes nothing off.
    EXPECT_NEAR(world.time().time - start, 600 + dt, 2 * dt) << "the clock runs in game time at any frame rate";
    ASSERT_EQ(tickedAt.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Tick 0 must come once the time left is below 5, and no further below than one clock step
        // plus one frame. The later ticks do the same for 4, 3, 2 and 1.
        EXPECT_LT(tickedAt[size_t(i)], 5 - i);
        EXPECT_GE(tickedAt[size_t(i)], 5 - i - (TDMTimeHandlerScript::kStepSeconds + dt)) << "tick " << i << " at the first step of its second";
    }
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(linesSaying("timesUp "), 1);
    EXPECT_EQ(shownText(), "00:00") << "the display keeps its last text";
    EXPECT_EQ(shown.size(), 1u + 600u) << "every second from 09:59 to 00:00 once, after the first text";
    for (size_t i = 1; i < shown.size(); ++i)
        ASSERT_TRUE(std::regex_match(shown[i], std::regex("\\d\\d:[0-5]\\d"))) << shown[i];
    // Stopped: the screen hidden again stays hidden, nothing more ticks.
    result->setActive(false);
    stepSeconds(2.0);
    EXPECT_FALSE(result->activeSelf());
    EXPECT_EQ(linesSaying("timesUp "), 1);
    EXPECT_EQ(played("tick"), 5);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockRun, ::testing::Values(30, 60, 144));

// Frames go on at a time scale of 0, but they carry no game time. The time left is compared
// exactly, since even a tiny loss per frame would be wrong.
TEST_F(MatchClock, StandsStillWhileTimeIsStopped) {
    build(100);
    step(10);
    const double left = clock->time;
    const std::string text = shownText();
    world.time().timeScale = 0.0f;
    step(120);
    EXPECT_EQ(clock->time, left);
    EXPECT_EQ(shownText(), text);
}

// 120 frames would be ample for a half-second clock to run out. Without a label the repeating
// UpdateTimer is not scheduled at all, so the time stays at 0.5 and the result screen stays
// hidden.
TEST_F(MatchClock, WithoutALabelNothingRuns) {
    build(0.5, false);
    step(120);
    EXPECT_FALSE(clock->isInvoking("UpdateTimer"));
    EXPECT_EQ(clock->time, 0.5);
    EXPECT_FALSE(result->activeSelf());
}

// The clock still reaches its end and marks timesUp when there is no screen to open. Exactly one
// error shows that it stops there and does not report again on each later step.
TEST_F(MatchClock, ATimeUpWithoutAResultScreenIsAnError) {
    build(0.1);
    clock->TDMCompletaionScreen.reset();
    step(20);
    EXPECT_TRUE(clock->timesUp);
    EXPECT_TRUE(loggedContaining("TDMCompletaionScreen is not set"));
    EXPECT_EQ(errorCount(), 1);
}

}  // namespace
}  // namespace fps::test
