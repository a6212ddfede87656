// The dancer's weapon swap and dance tune with its volume ramps, and the victory tag that follows.
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundChannel.h"
#include "results/dance/CameraSmoothTransitionScript.h"
#include "results/dance/DanceFixture.h"
#include "results/dance/DancePlayerHandler.h"
#include "results/dance/VictorySoloTagHandlerScript.h"

namespace fps::test {
namespace {

// Gives the dancer a hand weapon that is shown, a back weapon that is hidden, three tunes and a
// tag that is off.
class Dancer : public DanceFixture {
protected:
    Dancer() {
        SceneObject* character = world.createObject("Character");
        // The character stays off until its fields are filled in, so the dancer does not come to
        // life with unset references.
        character->setActive(false);
        animator = character->addComponent<AnimationController>();
        dancer = character->addComponent<DancePlayerHandler>();
        hand = world.createObject("Hand", character);
        back = world.createObject("Back", character);
        back->setActive(false);
        tag = world.createObject("Tag");
        tag->setActive(false);
        dancer->handweapon = hand;
        dancer->backDemoweapon = back;
        dancer->victoryTagHolder = tag;
        dancer->danceSFX = {missionClip("dance_a"), missionClip("dance_b"), missionClip("dance_c")};
        dancer->rnd = 1;
        character->setActive(true);
        // The dance tune takes over the sound board's music channel, so its clip and volume are
        // what the tests watch.
        music = board->bgSource.get();
    }
    DancePlayerHandler* dancer = nullptr;
    AnimationController* animator = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* back = nullptr;
    SceneObject* tag = nullptr;
    SoundChannel* music = nullptr;
};

TEST_F(Dancer, TheFirstCallPutsTheWeaponOnTheBackAndStartsTheTuneOfItsIndex) {
    // The mark limits the count to sounds played from here on.
    size_t mark = audio->journalMark();
    dancer->ToSetWeapon();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    ASSERT_TRUE(music->clip);
    // Index 1 of the three tunes is the second one, and the same number goes to the animator as
    // DanceID.
    EXPECT_EQ(music->clip->name, "dance_b");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(animator->getInteger("DanceID"), 1);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    step(1);
    EXPECT_EQ(audio->count("dance_b", mark), 1);
}

// The rise ignores the saved music volume (0.6 here) and any pause: 1.5 real seconds a step.
TEST_F(Dancer, TheVolumeRisesToNineTenthsOverTwelveRealSecondsAndFallsEightTenths) {
    ASSERT_FLOAT_EQ(world.store().getFloat("music"), 0.6f);
    dancer->ToSetWeapon();
    // With scaled time all but stopped, the ramp can only go on if it counts real time.
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    stepSeconds(1.45);
    EXPECT_NEAR(music->volume, 0.1f, 1e-4f);
    stepSeconds(0.1);
    EXPECT_NEAR(music->volume, 0.2f, 1e-4f);
    // By now 12.05 s have passed. The volume gains 0.1 every 1.5 s, so the eighth step came at 12
    // s: 0.1 + 8 × 0.1 = 0.9.
    stepSeconds(10.5);
    EXPECT_NEAR(music->volume, 0.9f, 1e-4f);
    stepSeconds(3.0);
    EXPECT_NEAR(music->volume, 0.9f, 1e-4f);  // eight steps, no more
    // The hand weapon is hidden, so this call ends the dance and starts the fall, which is faster
    // at 0.1 every half second. Eight steps take 4 s and bring 0.9 back to 0.1.
    dancer->ToSetWeapon();
    stepSeconds(0.55);
    EXPECT_NEAR(music->volume, 0.8f, 1e-4f);
    stepSeconds(4.0);
    EXPECT_NEAR(music->volume, 0.1f, 1e-4f);
}

TEST_F(Dancer, TheFallNeverGoesBelowSilence) {
    hand->setActive(false);  // the call ends a dance
    // From 0.25, two steps in the first second leave 0.05. The third would give -0.05 and has to
    // stop at 0.
    music->volume = 0.25f;
    dancer->ToSetWeapon();
    stepSeconds(1.05);
    EXPECT_NEAR(music->volume, 0.05f, 1e-4f);
    stepSeconds(3.0);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
}

TEST_F(Dancer, TheSecondCallTakesTheWeaponBackEndsTheViewAndCuesTheIdle) {
    SceneObject* set = world.createObject("Set");
    for (int c = 0; c < 4; ++c) world.createObject("C" + std::to_string(c), set);
    auto* camera = world.createObject("Camera")->addComponent<CameraSmoothTransitionScript>();
    camera->selectedViewHolder = set;
    // No frame runs in this test, so the speeds are given to the camera directly instead of coming
    // from the set's stats. Ending the view takes entry 2, which is 6, and aims at child 3.
    camera->transitionSpeeds = {1, 2, 6};
    dancer->ToSetWeapon();
    // The first call hid the hand weapon, which is what makes this one the end of the dance.
    dancer->ToSetWeapon();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_TRUE(animator->getBool("rifleIdle"));
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 6.0f);
    EXPECT_EQ(camera->currentView.get(), set->child(3));
    // It alternates on the hand weapon: a third call dances again.
    dancer->ToSetWeapon();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(back->activeSelf());
}

TEST_F(Dancer, ADanceIndexWithoutATuneSwapsTheWeaponInSilenceAndSaysWhy) {
    struct Case {
        int rnd;
        int tunes;
    };
    // One past the end, a negative index, and an empty list. The empty list comes last because
    // growing it again would add empty clips rather than the tunes.
    for (const Case& c : {Case{3, 3}, Case{-1, 3}, Case{0, 0}}) {
        dancer->rnd = c.rnd;
        dancer->danceSFX.resize(size_t(c.tunes));
        // The previous round left the weapon on the back. Without this reset the next call would
        // end a dance and never look up a tune.
        hand->setActive(true);
        back->setActive(false);
        music->clip = nullptr;
        dancer->ToSetWeapon();
        EXPECT_FALSE(hand->activeSelf());
        EXPECT_EQ(music->clip, nullptr);
        const std::string why = "Character:DancePlayerHandler: danceSFX has no entry rnd = " + std::to_string(c.rnd) +
                                " (it holds " + std::to_string(c.tunes) + ")";
        // The message holds both the index and the count, so each case has its own text and is
        // counted once although the log keeps growing.
        EXPECT_EQ(errorsContaining(why), 1) << why;
    }
}

TEST_F(Dancer, ShowVictoryTagBringsTheTag) {
    dancer->ShowVictoryTag();
    EXPECT_TRUE(tag->activeSelf());
}

// ---------------------------------------------------------------- the victory tag

class VictoryTag : public DanceFixture {
protected:
    // Wires the tag to the HUD's complete screen and to the character's animator, and gives the
    // sound board the slam that the tag plays.
    VictoryTag() {
        board->tdmSlam = missionClip("sfx_slam");
        SceneObject* character = world.createObject("Character");
        animator = character->addComponent<AnimationController>();
        tag = world.createObject("Tag")->addComponent<VictorySoloTagHandlerScript>();
        tag->missionCompleteScreen = screen(UIManagerScript::kCompleteScreen);
        tag->playerAnimator = animator;
    }
    AnimationController* animator = nullptr;
    VictorySoloTagHandlerScript* tag = nullptr;
};

TEST_F(VictoryTag, SlamsAndOpensTheCompleteScreenFreezingTheDancer) {
    size_t mark = audio->journalMark();
    tag->TriggerSlam();
    step(1);
    EXPECT_EQ(audio->count("sfx_slam", mark), 1);
    tag->TriggerMCScreen();
    EXPECT_TRUE(screen(UIManagerScript::kCompleteScreen)->activeSelf());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);  // the screen opens as it stands
}

// Covers two ways of having lost: the failed screen is already up, or the player object is gone.
class VictoryTagAfterALoss : public VictoryTag, public ::testing::WithParamInterface<bool> {};

TEST_P(VictoryTagAfterALoss, OpensNoCompleteScreen) {
    if (GetParam()) {
        loseMission();
    } else {
        world.destroy(obj("/Player"));
        // A frame passes after the player is destroyed and before the tag asks for the screen.
        step(1);
    }
    tag->TriggerMCScreen();
    EXPECT_FALSE(screen(UIManagerScript::kCompleteScreen)->activeSelf());
    // A refused screen must not freeze the dancer either: the animator is switched off only when
    // the complete screen opens.
    EXPECT_TRUE(animator->enabled());
}

// The parameter is true for the failed screen and false for the missing player.
INSTANTIATE_TEST_SUITE_P(Losses, VictoryTagAfterALoss, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FailedScreenUp" : "PlayerGone"; });

}  // namespace
}  // namespace fps::test
