// The training's steps in the order a player meets them, with their waits in scaled time: held by
// a pause, cut short by an early equip in the shop, and the pending steps the completion cancels.
#include <gtest/gtest.h>

#include "platform/LiveInstance.h"
#include "results/tutorial/TutorialFixture.h"

namespace fps::test {
namespace {

using Tutorial = TutorialFixture;

// Nothing but build() has run here, so its single step must already have hidden both. The missing
// "fire" in the summary shows that the button's own flag was cleared, not just that of its group.
TEST_F(Tutorial, FirstFrameHidesTheControlsAndTheFireButton) {
    build();
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(seen(), "demo blocker | ");
}

// One player's way through, each row after the previous: what happens, then the scaled seconds
// stepped, then what is seen.
TEST_F(Tutorial, WholeFlowWithItsScaledWaits) {
    build();
    struct Row {
        const char* what;
        std::function<void()> act;
        double seconds;
        const char* seen;
    };
    // The waits are tested in pairs of rows, one stopping just short of the due time and one just
    // past it. For the look hint, 11.9 s shows no change and 0.2 s more makes 12.1 s, past the 12
    // s wait. The rows share one world, so reordering or removing one changes what the later rows
    // should see.
    const std::vector<Row> rows = {
        {"look wait starts", [&] { handler->TriggerLookAreaWithDelay(); }, 11.9, "demo blocker | "},
        {"look hint at 12 s", [] {}, 0.2, "dialogue look demo blocker | t0"},
        {"joystick wait starts", [&] { handler->TriggerJoyStickTutorialWithDelay(); }, 3.9, "dialogue look demo blocker | t0"},
        {"joystick hint at 4 s", [] {}, 0.2, "dialogue joystick zone demo blocker | t1"},
        {"walk into the zone", [&] { enterZone(); }, 3.9, "dialogue zone fire demo blocker | t2"},
        {"dialogue closes at 4 s", [] {}, 0.2, "zone fire demo blocker | t2"},
        {"shot hits the demo enemy", [&] { handler->TriggerWeaponSwitcherTutorial(); }, 4.9, "zone fire demo blocker | t2"},
        {"switch step at 5 s, demo gone", [] {}, 0.2, "dialogue zone switcher blocker | t3"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // Adds the row's description to a failure message, since the checks share one line of
        // code.
        SCOPED_TRACE(rows[i].what);
        rows[i].act();
        stepScaled(rows[i].seconds);
        EXPECT_EQ(seen(), rows[i].seen);
    }
    // These effects are not part of seen(), so they are checked separately once the last row is
    // done.
    EXPECT_TRUE(board->enabled());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(demoAnim->getBool("isTrue"));
    EXPECT_TRUE(logged("Swicher T Triggered!"));

    // Completion swaps the barrier for the enemies and brings back the dialogue with t4. About
    // five seconds later the dialogue closes and the handler switches its own object off.
    handler->TriggerMissionTutorialComplete();
    stepScaled(4.9);
    EXPECT_EQ(seen(), "dialogue zone fire enemies | t4");
    EXPECT_TRUE(handler->gameObject().activeSelf());
    stepScaled(0.2);
    EXPECT_EQ(seen(), "zone fire enemies | t4");
    EXPECT_FALSE(handler->gameObject().activeSelf());
    // Nothing finds it any more: the shop's and the weapon kit's calls fall through.
    EXPECT_EQ(liveInstance(world, "TutorialHandlerScript"), nullptr);
    // With no live handler the call reports false, which is how callers learn that nothing
    // received it.
    EXPECT_FALSE(callOnLive(world, "TutorialHandlerScript", "TriggerMissionTutorialComplete"));
}

// Both delays count from the hit. The steps add up to 2.9, 3.1, 4.9 and 5.1 s, one check on either
// side of the 3 s fall and of the 5 s removal.
TEST_F(Tutorial, DemoEnemyFallsThreeSecondsAfterTheHitAndGoesTwoLater) {
    build();
    handler->TriggerWeaponSwitcherTutorial();
    stepScaled(2.9);
    EXPECT_TRUE(demoAnim->getBool("isTrue"));
    stepScaled(0.2);
    EXPECT_FALSE(demoAnim->getBool("isTrue"));
    EXPECT_TRUE(demo->activeSelf());
    stepScaled(1.8);
    EXPECT_TRUE(demo->activeSelf());
    stepScaled(0.2);
    EXPECT_FALSE(demo->activeSelf());
}

TEST_F(Tutorial, APauseHoldsEveryWait) {
    build();
    handler->TriggerLookAreaWithDelay();
    handler->TriggerWeaponSwitcherTutorial();
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    // Real seconds are stepped here because stepScaled waits for game time, the very thing the
    // pause holds back. 30 s is well beyond both the 5 s and the 12 s wait.
    stepSeconds(30.0);
    EXPECT_EQ(seen(), "demo blocker | ");
    world.time().timeScale = 1.0f;
    // Both waits now run out in full. The switch step comes at 5 s, writes t3 and removes the demo
    // enemy; the look step follows at 12 s and overwrites the text, so t0 is what remains.
    stepScaled(12.1);
    EXPECT_EQ(seen(), "dialogue look switcher blocker | t0");
}

TEST_F(Tutorial, TheZoneStartsTheFireStepOnceWhoeverWalksIn) {
    build();
    // The joystick step is what switches the fire zone on, so the test goes through it before
    // walking in.
    handler->TriggerJoyStickTutorialWithDelay();
    stepScaled(4.1);
    enterZone();
    stepScaled(4.1);
    EXPECT_FALSE(dialogue->activeSelf());
    // A second entry shows nothing again and closes nothing later.
    dialogue->setActive(true);
    // Both objects are set against what the fire step does. A repeated step would show the button
    // at once and close the dialogue after 4 s, and the 5 s below cover both.
    fireBtn->setActive(false);
    enterZone();
    stepScaled(5.0);
    EXPECT_TRUE(dialogue->activeSelf());
    EXPECT_FALSE(fireBtn->activeSelf());
    EXPECT_TRUE(trigger->isOnce);
}

// Completion cancels the steps still waiting: none of them can hide the fire button or bring a hint
// back once the training is over.
struct EarlyCase {
    const char* what;
    // Runs on the freshly built handler and starts the waits that completion must then cancel.
    std::function<void(TutorialHandlerScript&)> before;
};

// WithParamInterface adds only the parameter, since the fixture already brings the test base
// class.
class EarlyCompletion : public TutorialFixture, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyCompletion, CancelsThePendingStepsAndStillOpensTheFight) {
    build();
    GetParam().before(*handler);
    // One second is shorter than the shortest wait, the 3 s before the demo enemy falls, so what
    // was started is still pending when completion arrives.
    stepScaled(1.0);
    handler->TriggerMissionTutorialComplete();
    // Outlasts the longest wait of 12 s as well as the 5 s closing delay, so a step that escaped
    // cancelling would have shown itself.
    stepScaled(20.0);
    // The button was hidden on the first frame, so completion itself must have shown it, even in
    // the case where nothing was started.
    EXPECT_TRUE(fireBtn->activeSelf());
    EXPECT_FALSE(look->activeSelf());
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(switcher->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(enemies->activeSelf());
    // A late step would have replaced the completion text with its own.
    EXPECT_EQ(text->text, "t4");
    EXPECT_FALSE(handler->gameObject().activeSelf());
    // The full flow logs this line, so its absence shows that the switch step did not run.
    EXPECT_FALSE(logged("Swicher T Triggered!"));
}

INSTANTIATE_TEST_SUITE_P(Pending, EarlyCompletion, ::testing::Values(
    EarlyCase{"nothing started", [](TutorialHandlerScript&) {}},
    EarlyCase{"look pending", [](TutorialHandlerScript& h) { h.TriggerLookAreaWithDelay(); }},
    EarlyCase{"joystick pending", [](TutorialHandlerScript& h) { h.TriggerJoyStickTutorialWithDelay(); }},
    EarlyCase{"switch pending", [](TutorialHandlerScript& h) { h.TriggerWeaponSwitcherTutorial(); }},
    EarlyCase{"all pending", [](TutorialHandlerScript& h) {
        h.TriggerLookAreaWithDelay();
        h.TriggerJoyStickTutorialWithDelay();
        h.TriggerWeaponSwitcherTutorial();
    }}));

TEST_F(Tutorial, ASecondEquipWithinFiveSecondsRepeatsTheStepAndTheFirstEndStillRuns) {
    build();
    handler->TriggerMissionTutorialComplete();
    stepScaled(3.0);
    // Closed by hand so that its return can only come from the second call.
    dialogue->setActive(false);
    handler->TriggerMissionTutorialComplete();
    EXPECT_TRUE(dialogue->activeSelf());
    // This is 5.1 s after the first call but only 2.1 s after the second, so the closing seen here
    // belongs to the first. The second call does not push it back.
    stepScaled(2.1);
    EXPECT_FALSE(dialogue->activeSelf());
    EXPECT_FALSE(handler->gameObject().activeSelf());
}

TEST_F(Tutorial, ShortTextListIsLoggedAndTheDialogueKeepsItsText) {
    build();
    // Entries 0 and 1 exist, so the joystick step finds its text while the fire step asks for
    // index 2. That step must leave the old text in place and still show the button.
    handler->tutorialText = {"t0", "t1"};
    handler->TriggerJoyStickTutorial();
    EXPECT_EQ(text->text, "t1");
    enterZone();
    EXPECT_EQ(text->text, "t1");
    EXPECT_TRUE(fireBtn->activeSelf());
    EXPECT_TRUE(loggedContaining("tutorialText has no entry 2"));
}

}  // namespace
}  // namespace fps::test
