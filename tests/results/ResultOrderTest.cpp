// The order of a result screen's steps, seen by witnesses on the objects the steps touch, and one
// result per mission.
#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "ads/AdFixture.h"
#include "platform/ProgressStore.h"

namespace fps::test {
namespace {

/// Notes what the screen has done so far each time its object is switched on or off.
class StepWitness : public Component {
    FPS_COMPONENT(StepWitness)
public:
    static std::vector<std::string>& seen() {
        static std::vector<std::string> lines;
        return lines;
    }
    std::string what;
    std::function<std::string()> state;
    void onActivated() override { note(" on: "); }
    void onDeactivated() override { note(" off: "); }

private:
    void note(const char* how) {
        if (state) seen().push_back(what + how + state());  // not while it is being put on
    }
};
FPS_DEFINE_COMPONENT(StepWitness)
void StepWitness::reflect(ClassBuilder<StepWitness>&) {}

class ResultOrder : public ResultsFixture {
protected:
    ResultOrder() {
        StepWitness::seen().clear();
        build();
    }
    /// Coins banked, the level count, the second threshold's key, the labels and the music so far.
    std::string state() {
        return "coins " + std::to_string(store("haveCoins")) + ", Env_3 " + std::to_string(store("Env_3")) +
               ", isEnv_4 " + (world.store().hasKey("isEnv_4") ? "set" : "unset") + ", kills " +
               label(1, "Kills")->text + ", time " + label(1, "Time")->text + ", win " + std::to_string(played("win")) +
               ", lose " + std::to_string(played("lose"));
    }
    void witness(SceneObject* object, const std::string& what) {
        auto* w = object->addComponent<StepWitness>();
        w->what = what;
        w->state = [this] { return state(); };
    }
};

TEST_F(ResultOrder, CompleteScreenRewardsThenBanksThenOpensProgressThenPlays) {
    world.store().setInt("Env_2", 15);
    world.store().setInt("Env_3", 5);
    tally(3, 1);
    clock->minuteCount = 2;
    clock->secondsCount = 7;
    step(1);
    ASSERT_EQ(clock->timerText->text, "2 : 7");
    witness(rewardPopup, "reward");
    witness(completeOff, "solo only");
    select(0, 2, 4);
    mark = audio->journalMark();
    show(1);
    EXPECT_EQ(StepWitness::seen(),
              (std::vector<std::string>{
                  "reward on: coins 10000, Env_3 5, isEnv_4 unset, kills 3, time 0 : 0, win 0, lose 0",
                  "solo only off: coins 11800, Env_3 6, isEnv_4 unset, kills 3, time 2 : 7, win 0, lose 0"}));
    EXPECT_EQ(state(), "coins 11800, Env_3 6, isEnv_4 set, kills 3, time 2 : 7, win 1, lose 0");
}

TEST_F(ResultOrder, FailedScreenBanksThenPlaysThenOffersAnAdThenSwitchesOff) {
    // The real ad manager on the stand-in networks, its interstitial loaded before the mission ends.
    ASSERT_TRUE(world.app().settings().loadText(adSettings(1.0, 0.0), "test-settings.json", world.log()));
    ASSERT_TRUE(kits::ads::installServices(world, 7, true));
    auto* overlay = world.service<AdOverlay>();
    auto* primary = world.service<PrimaryAdNetwork>();
    auto* secondary = world.service<SecondaryAdNetwork>();
    world.createObject("Ads")->addComponent<AdCalls>();
    for (int i = 0; i < 30; ++i) {
        world.step(kDt);
        while (!primary->settled() || !secondary->settled()) std::this_thread::yield();
    }
    ASSERT_FALSE(overlay->showing());
    tally(2, 0);
    // What the screen has done by the time it switches its objects off, the ad included.
    auto* w = failedOff->addComponent<StepWitness>();
    w->what = "failed only";
    w->state = [this, overlay] { return state() + (overlay->showing() ? ", ad up" : ", no ad"); };
    mark = audio->journalMark();
    show(2);
    EXPECT_EQ(StepWitness::seen(),
              (std::vector<std::string>{
                  "failed only off: coins 10800, Env_3 0, isEnv_4 unset, kills 0, time 0 : 0, win 0, lose 1, ad up"}));
    EXPECT_EQ(label(2, "Kills")->text, "2");
}

TEST_F(ResultOrder, FailedScreenShowsTheTimeOfTheClockTheDeadPlayerHid) {
    clock->minuteCount = 1;
    clock->secondsCount = 15.5;
    step(1);
    clock->gameObject().setActive(false);  // the HUD group with the clock goes when the player dies
    show(2);
    EXPECT_EQ(label(2, "Time")->text, "1 : 15");
}

TEST_F(ResultOrder, FailedScreenGoesOnWithoutAnAdManager) {
    tally(2, 0);
    show(2);
    EXPECT_FALSE(failedOff->activeSelf());
    EXPECT_EQ(store("haveCoins"), 10800);
}

TEST_F(ResultOrder, AFailedMissionBanksOnceWhenTheCompleteScreenIsShownDirectlyAfter) {
    world.store().setInt("Env_3", 5);
    tally(3, 1);
    mark = audio->journalMark();
    hud->TriggerScreenWithoutDelay(UIManagerScript::kFailedScreen);
    step(1);
    ASSERT_TRUE(shown(2));
    EXPECT_EQ(store("haveCoins"), 11800);
    show(1);  // as a cut-scene's end would, past the HUD
    EXPECT_EQ(store("haveCoins"), 11800);
    EXPECT_EQ(store("Env_3"), 5);
    EXPECT_EQ(played("win"), 0);
    EXPECT_FALSE(rewardPopup->activeSelf());
    EXPECT_TRUE(loggedContaining("the mission was lost first"));
    stepSeconds(1.0);
    EXPECT_EQ(coins(1)->text, "0");
    EXPECT_EQ(played("coin"), 10) << "only the failed screen's count";
}

TEST_F(ResultOrder, AReactivatedCompleteScreenRepeatsItsWholeSequence) {
    world.store().setInt("Env_3", 5);
    tally(1, 0);
    show(1);
    stepSeconds(1.0);
    hud->Screens[1]->setActive(false);
    show(1);
    stepSeconds(1.0);
    EXPECT_EQ(store("haveCoins"), 10800);
    EXPECT_EQ(coins(1)->text, "800") << "the second count starts where the first ended";
    EXPECT_EQ(store("Env_3"), 6) << "level index 4 is no longer the highest open of 6";
}

}  // namespace
}  // namespace fps::test
