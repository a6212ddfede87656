/*
 * Drives the HUD script through its public calls and checks what follows: which objects are
 * active, the time scale, the sounds played, the saved settings and the log. A screen request
 * takes effect on a later frame at the earliest, so the tests step the world between the request
 * and its check. Saved settings are read when the HUD is created or activated, or when a button is
 * clicked, so the order of writing the store and calling makeHud matters.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "mission/PlayerDyingHandlerScript.h"
#include "platform/Time.h"

namespace fps::test {
namespace {

class Hud : public HudFixture {
protected:
    Hud() {
        makeSoundBoard();
        makeHud();
    }
    // Sets only the world's time scale. isGamePause, the screens and the play group stay as they
    // were, so a test can slow scaled time without going through the script.
    void pause() { world.time().timeScale = UIManagerScript::kPausedTimeScale; }
};

// ---------------------------------------------------------------- screens

TEST_F(Hud, PauseButtonPlaysItsCueAndOpensThePauseScreenOnTheNextFrame) {
    // The journal position is taken before the call because the cue plays inside the call itself,
    // a frame ahead of the screen.
    mark = audio->journalMark();
    hud->TriggerScreenWithoutDelay(0);
    EXPECT_EQ(played("pause"), 1);
    EXPECT_FALSE(shown(0)) << "the screen routine waits at least one frame";
    step(1);
    EXPECT_TRUE(shown(0));
    // The paused scale is tiny but not zero, so scaled time still creeps: ten real seconds add
    // 0.0001 s.
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.00001f);
    EXPECT_TRUE(hud->isGamePause);
    EXPECT_FALSE(play->activeSelf()) << "the rest of the HUD hides under a screen";

    // Resuming needs no frame: screen, time scale, flag and play group are all back when the call
    // returns.
    hud->BtnOnResumeClick();
    EXPECT_FALSE(shown(0));
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(hud->isGamePause);
    EXPECT_TRUE(play->activeSelf());
}

TEST_F(Hud, OnlyThePauseScreenPlaysThePauseCue) {
    mark = audio->journalMark();
    hud->TriggerScreenWithoutDelay(1);
    step(1);
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(played("pause"), 0);
}

struct DelayCase {
    // Index of the screen: 0 is pause, 1 is complete, 2 is failed.
    int screen;
    float delay;
};
class ScreenDelays : public Hud, public ::testing::WithParamInterface<DelayCase> {};

// With a delay of 8 s the screen must still be closed after 7.9 s of real time, when scaled time
// has moved by only about 0.00008 s. One frame past 8 s it must be open.
TEST_P(ScreenDelays, OpenAfterTheirDelayInRealTimeWhilePaused) {
    auto [screen, delay] = GetParam();
    pause();  // scaled time barely moves: only a real-time wait can end
    hud->TriggerScreen(screen, delay);
    stepSeconds(delay - 0.1);
    EXPECT_FALSE(shown(screen));
    EXPECT_LT(world.time().time, 0.001);
    // The extra frame leaves room for the wait to end on the frame after the exact delay.
    stepSeconds(0.1 + kDt);
    EXPECT_TRUE(shown(screen));
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.00001f);
    EXPECT_TRUE(hud->isGamePause);
}

// Screen 1 runs with both 8 s and 5 s, since the delay belongs to the request and not to the
// screen.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenDelays,
                         ::testing::Values(DelayCase{1, 8.0f}, DelayCase{2, 0.5f}, DelayCase{1, 5.0f}, DelayCase{0, 1.0f}));

// The first result to open wins. The later wait of 6 s is by itself longer than the 5 s delay, so
// the complete request has surely come due and been dropped.
TEST_F(Hud, FailedScreenKeepsAPendingCompleteScreenFromOpening) {
    hud->TriggerScreen(1, 5.0f);  // an end zone's request
    step(30);
    hud->TriggerScreen(2, 0.0f);  // the player dies
    step(1);
    EXPECT_TRUE(shown(2));
    stepSeconds(6.0);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
}

// The mirror of the case above: an open complete screen turns away the failed one.
TEST_F(Hud, AWonMissionIsNotLostAfterItsCompleteScreen) {
    hud->TriggerScreen(1, 0.0f);
    step(1);
    ASSERT_TRUE(shown(1));
    hud->TriggerScreen(2, 0.0f);  // the player dies under the complete screen
    stepSeconds(1.0);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
}

// No failed screen has been requested while the complete request comes due. The dead player's
// component in the world is enough to void it, and a voided request must leave the time scale and
// the pause flag alone.
TEST_F(Hud, APendingCompleteScreenNeverOpensOnceThePlayerHasDied) {
    hud->TriggerScreen(1, 5.0f);  // an end zone's request
    step(30);
    // The player dies: the dead-player object is there, its failed screen still on its way.
    world.createObject("DeadPlayer")->addComponent<PlayerDyingHandlerScript>();
    stepSeconds(6.0);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(hud->isGamePause) << "the void request stops no time";
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    hud->TriggerScreen(2, 0.0f);
    hud->TriggerScreen(0, 0.0f);  // pausing still works for a dead player
    step(1);
    EXPECT_TRUE(shown(2));
}

// The pause screen opening at 1 s almost stops scaled time, yet the second request still opens at
// 2 s, because each wait runs in real time on its own.
TEST_F(Hud, SeveralPendingScreensEachOpenWhenTheirWaitEnds) {
    hud->TriggerScreen(0, 1.0f);
    hud->TriggerScreen(1, 2.0f);
    stepSeconds(1.0 + kDt);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    stepSeconds(1.0);
    EXPECT_TRUE(shown(1));
}

TEST_F(Hud, AResultScreenClosesThePauseScreenAndResumeCannotRestartTimeUnderIt) {
    hud->TriggerScreenWithoutDelay(0);
    step(1);
    ASSERT_TRUE(shown(0));
    hud->TriggerScreen(1, 0.0f);  // the bomb's complete request lands while paused
    step(1);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(0)) << "no pause screen left over the result";
    // With a result on show, resume must change nothing. Otherwise the game would run on beneath
    // the result screen.
    hud->BtnOnResumeClick();
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.00001f);
    EXPECT_TRUE(hud->isGamePause);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(play->activeSelf());
}

TEST_F(Hud, AScreenIdOutsideTheScreensIsLoggedAndOpensNothing) {
    mark = audio->journalMark();
    // Valid ids run from 0 to 2, so 3 and -1 are the nearest values outside. Each call logs one
    // error, whether it takes a delay or not.
    hud->TriggerScreenWithoutDelay(3);
    hud->TriggerScreen(-1, 0.0f);
    step(2);
    EXPECT_EQ(errorCount(), 2);
    EXPECT_TRUE(loggedContaining("Screens has no screen 3"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(play->activeSelf());
}

TEST_F(Hud, TimeScaleSwitchPausesWithoutAScreen) {
    // False stops time and true lets it run.
    hud->ToSetTimeScle(false);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.00001f);
    EXPECT_TRUE(hud->isGamePause);
    EXPECT_TRUE(play->activeSelf()) << "the HUD stays as it is";
    hud->ToSetTimeScle(true);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(hud->isGamePause);
}

// ---------------------------------------------------------------- popups

TEST_F(Hud, PopupShowsItsTextAndHidesAfterItsStayInScaledTime) {
    // The checks at 1.9 s and 2.1 s bracket the default stay.
    hud->TriggerPopUpMessage("Bomb planted");
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popupText->text, "Bomb planted");
    stepSeconds(1.9);
    EXPECT_TRUE(popup->activeSelf());
    stepSeconds(0.2);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(Hud, PopupHoldsWhilePaused) {
    hud->TriggerPopUpMessage("Find the keys");
    pause();
    // Ten real seconds at the paused scale use up only 0.0001 s of the stay, so nearly all of it
    // is left once time runs again.
    stepSeconds(10.0);
    EXPECT_TRUE(popup->activeSelf()) << "its hide waits in game time";
    world.time().timeScale = 1.0f;
    stepSeconds(2.1);
    EXPECT_FALSE(popup->activeSelf());
}

// A new popup replaces the text but does not push back the hide already pending. The second
// message appears at 1.5 s and is gone by 2.1 s, after at most 0.6 s on screen.
TEST_F(Hud, ANewerPopupIsHiddenWhenTheFirstOnesTimeIsUp) {
    hud->TriggerPopUpMessage("first");
    stepSeconds(1.5);
    hud->TriggerPopUpMessage("second");
    stepSeconds(0.6);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(popupText->text, "second");
}

TEST_F(Hud, APopupWithNoStayHidesOnTheNextFrame) {
    hud->popupStayTime = 0.0f;
    hud->TriggerPopUpMessage("gone");
    // Even a zero stay leaves the popup active until the next frame, as the hide never runs inside
    // the call.
    EXPECT_TRUE(popup->activeSelf());
    step(1);
    EXPECT_FALSE(popup->activeSelf());
}

// ---------------------------------------------------------------- groups

TEST_F(Hud, GroupSwitchesSetTheirObjects) {
    hud->ToSetPlayerUI(false);
    EXPECT_FALSE(controls->activeSelf());
    hud->ToSetPlayerUI(true);
    EXPECT_TRUE(controls->activeSelf());
    hud->DisableUIOnDance();
    EXPECT_FALSE(play->activeSelf());
    hud->DisableSoloModeOtherUI();
    EXPECT_FALSE(solo->activeSelf());
}

// ---------------------------------------------------------------- fire mode and crosshair

struct FireCase {
    int stored;         ///< saved "isAutoFire" before the click
    int storedAfter;    ///< after OnAutoFireClick
    const char* shown;  ///< the fire-mode button's sprite after the click
};
class FireMode : public HudFixture, public ::testing::WithParamInterface<FireCase> {};

// The click is not a plain flip of any value: 0 becomes 1, and everything else becomes 0. A stored
// 2 or -1 therefore ends as manual.
TEST_P(FireMode, ClickStoresOneOnlyWhenItReadZero) {
    auto [stored, after, sprite] = GetParam();
    // Saved before the HUD is made, so creation and click both see the same value.
    world.store().setInt("isAutoFire", stored);
    makeHud();
    hud->OnAutoFireClick();
    EXPECT_TRUE(logged("__"));
    EXPECT_EQ(world.store().getInt("isAutoFire"), after);
    EXPECT_EQ(spriteOf(fireButton), sprite);
}

INSTANTIATE_TEST_SUITE_P(Hud, FireMode,
                         ::testing::Values(FireCase{0, 1, "fire_auto"}, FireCase{1, 0, "fire_manual"},
                                           FireCase{2, 0, "fire_manual"}, FireCase{-1, 0, "fire_manual"}));

TEST_F(Hud, CreationShowsTheSavedFireModeAndOnlyExactlyOneIsAutomatic) {
    for (auto [stored, sprite] : {std::pair{1, "fire_auto"}, {0, "fire_manual"}, {2, "fire_manual"}}) {
        world.store().setInt("isAutoFire", stored);
        // A new HUD for each value, since creation is the step under test.
        makeHud();
        EXPECT_EQ(spriteOf(fireButton), sprite) << "stored " << stored;
    }
}

TEST_F(Hud, SwitchingToManualResetsTheCrosshair) {
    // The HUD already exists here, so the click has to read the store afresh: it finds 1, saves 0
    // and switches to manual. The red enemy crosshair must not survive that switch.
    world.store().setInt("isAutoFire", 1);
    hud->SetCrossHairOnEnemy(true);
    hud->OnAutoFireClick();
    EXPECT_EQ(spriteOf(crossHair), "cross");
    EXPECT_EQ(crossHair->color, (Color{1, 1, 1, 1}));
}

TEST_F(Hud, CrosshairTurnsRedAndLargerOnAnEnemy) {
    hud->SetCrossHairOnEnemy(true);
    EXPECT_EQ(spriteOf(crossHair), "cross_enemy");
    EXPECT_EQ(crossHair->color, (Color{1, 0, 0, 1}));
    // The scale grows from 1.8 to 2.1 on an enemy and returns when the aim leaves it.
    EXPECT_FLOAT_EQ(crossHair->gameObject().localScale().x, 2.1f);
    EXPECT_FLOAT_EQ(crossHair->gameObject().localScale().y, 2.1f);
    hud->SetCrossHairOnEnemy(false);
    EXPECT_EQ(spriteOf(crossHair), "cross");
    EXPECT_EQ(crossHair->color, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(crossHair->gameObject().localScale().x, 1.8f);
}

TEST_F(Hud, AShortSpriteListIsLoggedAndLeavesTheImageAlone) {
    // Only entry 0 is left, while the enemy crosshair needs entry 1.
    hud->crosshairSprites = {namedSprite("cross")};
    hud->SetCrossHairOnEnemy(true);
    hud->SetCrossHairOnEnemy(true);
    EXPECT_TRUE(loggedContaining("crosshairSprites has no entry 1"));
    EXPECT_EQ(errorCount(), 1) << "said once, not every frame";
    EXPECT_EQ(spriteOf(crossHair), "cross");
}

// ---------------------------------------------------------------- sound and sensitivity

TEST_F(Hud, SoundButtonTogglesTheSavedSwitchTheSpriteAndTheListener) {
    // The saved switch is inverted: 0 means sound on and 1 means sound off.
    world.store().setInt("isSound", 0);
    hud->OnSoundClick(true);
    EXPECT_EQ(world.store().getInt("isSound"), 1);
    EXPECT_EQ(spriteOf(soundButton), "sound_off");
    EXPECT_FALSE(audio->listenerEnabled());
    // The same argument as before gives the opposite result, so the new state comes from the saved
    // switch and not from the argument.
    hud->OnSoundClick(true);
    EXPECT_EQ(world.store().getInt("isSound"), 0);
    EXPECT_EQ(spriteOf(soundButton), "sound_on");
    EXPECT_TRUE(audio->listenerEnabled());
}

TEST_F(Hud, ActivationOnlyShowsTheSavedSoundSwitch) {
    world.store().setInt("isSound", 1);
    audio->setListenerEnabled(true);
    // Turning the root off and on again runs the activation code, which refreshes the sprite from
    // the store but must not touch the listener.
    hudRoot->setActive(false);
    hudRoot->setActive(true);
    EXPECT_EQ(spriteOf(soundButton), "sound_off");
    EXPECT_TRUE(audio->listenerEnabled()) << "display only";
}

TEST_F(Hud, SensitivitySliderStoresTheValue) {
    std::string why;
    // This goes through the slider and so covers its link to the script; the call further down
    // tests the script's method directly.
    ASSERT_TRUE(slider->scriptSlide(6.25f, why)) << why;
    EXPECT_FLOAT_EQ(world.store().getFloat("sensitivity"), 6.25f);
    hud->ToSetTouchSensitivity(2.0f);
    EXPECT_FLOAT_EQ(world.store().getFloat("sensitivity"), 2.0f);
}

TEST_F(Hud, ActivationPutsTheSavedSensitivityOnTheSlider) {
    world.store().setFloat("sensitivity", 7.5f);
    makeHud();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Guards against the slider writing a value of its own over the saved one while it is being
    // set up.
    EXPECT_FLOAT_EQ(world.store().getFloat("sensitivity"), 7.5f);
}

TEST_F(Hud, ButtonCuesPlayOnTheSoundBoard) {
    mark = audio->journalMark();
    hud->TriggerIronSightSFX();
    hud->TriggerInventoryEnabler();
    hud->TriggerCoinAdOnClick();
    hud->TriggerBackOnClick();
    hud->TriggerNextOnClick();
    hud->TriggerNormalClick();
    // The clips stand in the order of the calls above; the next button's clip is named "forward".
    for (const char* clip : {"ironsight", "inventory", "coinad", "back", "forward", "normal"})
        EXPECT_EQ(played(clip), 1) << clip;
}

}  // namespace
}  // namespace fps::test
