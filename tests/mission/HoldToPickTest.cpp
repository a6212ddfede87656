/*
 * Drives a pick-up zone through entering, holding, letting go, leaving and pausing, and checks the
 * button, the bar and what taking the item changes. The fixture calls the zone's handlers
 * directly, so no physics overlap is needed. Entering shows the button and bar, OnButtonDown()
 * starts a hold that fills the bar as the world steps, and a full bar completes the pick-up and
 * hides the zone. Letting go or leaving ends the hold and empties the bar.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/PlayerPickUpItemScript.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

class HoldToPick : public HudFixture {
protected:
    HoldToPick() {
        makeHud();
        SceneObject* holder = world.createObject("Holder");
        // Both the holder and the zone are built inactive and switched on last, so their
        // components start with their fields filled in.
        holder->setActive(false);
        levels = holder->addComponent<LevelPlacemenetManager>();
        // Taking the item sets entry 6, so the list must be long enough to hold it.
        levels->isKillBAse.assign(8, false);
        holder->setActive(true);
        player = world.createObject("Player");
        player->setTag("Player");
        enemy = world.createObject("Enemy");
        enemy->setTag("Enemy");
        item = world.createObject("Bomb");
        item->setActive(false);
        button = world.createObject("HoldBtn");
        button->setActive(false);
        bar = world.createObject("Bar")->addComponent<Image>();
        bar->gameObject().setActive(false);
        bar->setFillAmount(0.0f);
        marker = world.createObject("Marker");
        icon = world.createObject("Icon");
        icon->setActive(false);
        SceneObject* zoneObject = world.createObject("Zone");
        zoneObject->setActive(false);
        zone = zoneObject->addComponent<PlayerPickUpItemScript>();
        zone->objToPick = item;
        zone->filler = bar;
        zone->btnPressButton = button;
        zone->effect = marker;
        zone->bombIcon = icon;
        zone->messageOnPickup = "You have the bomb";
        zoneObject->setActive(true);
    }

    /// Holds the button at `fps` frames a second until the item is taken; the seconds it took.
    double holdUntilTaken(double fps, double limit = 10.0) {
        // The button goes down once and stays down. The limit ends the loop if the bar never
        // fills, so callers check isComplete before they trust the time returned.
        zone->OnButtonDown();
        double start = world.time().time;
        while (!zone->isComplete && world.time().time - start < limit) world.step(1.0 / fps);
        return world.time().time - start;
    }

    LevelPlacemenetManager* levels = nullptr;
    SceneObject* player = nullptr;
    SceneObject* enemy = nullptr;
    SceneObject* item = nullptr;
    SceneObject* button = nullptr;
    Image* bar = nullptr;
    SceneObject* marker = nullptr;
    SceneObject* icon = nullptr;
    PlayerPickUpItemScript* zone = nullptr;
};

TEST_F(HoldToPick, OnlyThePlayerShowsTheButtonAndBar) {
    // An enemy walking in must leave the button hidden; the same call with the player then shows
    // it.
    zone->onZoneEnter(*enemy);
    EXPECT_FALSE(button->activeSelf());
    zone->onZoneEnter(*player);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    zone->onZoneExit(*player);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(marker->activeSelf());
}

struct RateCase {
    double fps;
    double expected;  // seconds to a full bar
};

class HoldRate : public HoldToPick, public ::testing::WithParamInterface<RateCase> {};

// The time to fill depends on the frame rate, so the rates have expected times of their own.
TEST_P(HoldRate, TheBarFillsFasterTheLongerItIsHeld) {
    zone->onZoneEnter(*player);
    const double took = holdUntilTaken(GetParam().fps);
    ASSERT_TRUE(zone->isComplete);
    EXPECT_NEAR(took, GetParam().expected, 0.35);
}

// With the 0.35 s tolerance, 60 fps must take 1.85 to 2.55 s and 30 fps 2.85 to 3.55 s. The ranges
// don't overlap. Halving the rate costs less than double the time: about 132 frames against 96.
INSTANTIATE_TEST_SUITE_P(FrameRates, HoldRate, ::testing::Values(RateCase{60, 2.2}, RateCase{30, 3.2}));

TEST_F(HoldToPick, TakingTheItemRunsEveryStepBeforeTheZoneGoes) {
    zone->onZoneEnter(*player);
    holdUntilTaken(60);
    ASSERT_TRUE(zone->isComplete);
    EXPECT_FALSE(item->activeSelf()) << "switched on and off again";
    // Entry 3 is checked too, to show that the pick-up marks its own objective and not a
    // neighbouring one.
    EXPECT_TRUE(levels->isKillBAse[6]);
    EXPECT_FALSE(levels->isKillBAse[3]);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popupText->text, "You have the bomb");
    EXPECT_FALSE(zone->gameObject().activeSelf());
}

TEST_F(HoldToPick, LettingGoEmptiesTheBar) {
    zone->onZoneEnter(*player);
    zone->OnButtonDown();
    step(60);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    zone->OnButtonUp();
    // One step is allowed after the release before the bar has to read zero.
    step();
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(zone->isTap);
    step(60);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "the routines end at their next step";
    EXPECT_TRUE(logged("On Mouse Down"));
    EXPECT_TRUE(logged("On Mouse Up"));
}

TEST_F(HoldToPick, LeavingTheZoneWhileHoldingReleasesTheHoldAndReturningStartsFromZero) {
    zone->onZoneEnter(*player);
    zone->OnButtonDown();
    step(80);
    // Makes sure there was progress to lose; otherwise the zero below would prove nothing.
    ASSERT_GT(bar->fillAmount(), 0.1f);
    zone->onZoneExit(*player);
    EXPECT_FALSE(zone->isPress);
    step(60);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // Coming back without pressing must not fill the bar, which it would if the hold from the
    // first visit had survived.
    zone->onZoneEnter(*player);
    step(60);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "no hold is left running";
    EXPECT_FALSE(zone->isComplete);
}

TEST_F(HoldToPick, TheBarHoldsWhilePaused) {
    zone->onZoneEnter(*player);
    zone->OnButtonDown();
    step(30);
    const float before = bar->fillAmount();
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    step(120);
    // A small bound rather than equality, so a step already under way may still add a little after
    // the pause begins.
    EXPECT_LT(bar->fillAmount() - before, 0.01f) << "the bar waits in scaled time";
}

TEST_F(HoldToPick, ThePickUpKeyHoldsTheButtonOnlyInTheZone) {
    auto& input = world.addService(std::make_unique<TouchInput>(world.time()));
    // The key goes down before the player enters and is not pressed again, so a key already held
    // counts as soon as the zone is entered.
    input.press("PickUp");
    step(30);
    EXPECT_FALSE(zone->isPress) << "outside the zone the key does nothing";
    zone->onZoneEnter(*player);
    step(2);
    EXPECT_TRUE(zone->isPress);
    input.release("PickUp");
    step(2);
    EXPECT_FALSE(zone->isPress);
}

}  // namespace
}  // namespace fps::test
