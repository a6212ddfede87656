/*
 * Plays rewarded videos through the ad manager and judges them by the saved coin balance, the
 * manager's count of rewards paid and the screen's label. The fixture puts the ad settings, the
 * stats object and a live reward screen in place before it makes the manager. A test then requests
 * a video, lets time run and waits until the ad events are delivered before it reads the balance,
 * because those events are handled later than the moment that raised them.
 */
#include <gtest/gtest.h>

#include "ads/AdFixture.h"
#include "ads/RewardedCashScreenScript.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "platform/ProgressStore.h"

namespace fps::test {
namespace {

enum class Screen { Active, Inactive, Absent };

class RewardedCoins : public AdFixture {
protected:
    void SetUp() override {
        install(adSettings(1, 1));
        world.createObject("MMStats")->addComponent<MMStats>();
        SceneObject* obj = world.createObject("FreeCoins");
        label = world.createObject("Earned", obj)->addComponent<Label>();
        label->text = "0";
        screen = obj->addComponent<RewardedCashScreenScript>();
        screen->coinCashTM = label;
        ads = makeManager();
        // Leaves time for the first video to load, since the tests request one straight away.
        seconds(0.3);
    }
    // Reads the store, not the label, which may still be counting up after the coins are saved.
    int coins() { return world.store().getInt("haveCoins"); }

    AdCalls* ads = nullptr;
    RewardedCashScreenScript* screen = nullptr;
    Label* label = nullptr;
};

TEST_F(RewardedCoins, AWatchedFirstNetworkVideoPaysOnceAndTheLabelCountsUp) {
    ads->RewardVideo();
    ASSERT_EQ(overlay->current().kind, "rewarded");
    seconds(2.1);
    untilDelivered();  // earned and closed, handled once due
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(ads->rewardsPaid(), 1);
    seconds(1);
    EXPECT_EQ(label->text, "2000");
}

TEST_F(RewardedCoins, RepeatedRewardEventsOfOneVideoPayOnce) {
    // This copy still reaches the shown video after the manager has moved on to loading the next
    // one.
    auto video = ads->rewardedAd;
    ads->RewardVideo();
    seconds(2.1);
    untilDelivered();
    // The network repeats itself, from its own thread as ever.
    std::thread([&] {
        video->raise(PrimaryAdEvent::UserEarnedReward);
        video->raise(PrimaryAdEvent::UserEarnedReward);
        video->raise(PrimaryAdEvent::Closed);
    }).join();
    // The join above means all three late events have been raised before this wait begins.
    untilDelivered();
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(ads->rewardsPaid(), 1);
}

TEST_F(RewardedCoins, TwoVideosPayTwice) {
    for (int i = 0; i < 2; ++i) {
        ads->RewardVideo();
        seconds(2.1);
        untilDelivered();
        seconds(0.3);  // the next one loads
    }
    EXPECT_EQ(coins(), 4000);
}

TEST_F(RewardedCoins, AClosedEarlyVideoIsSkippedAndPaysNothing) {
    ads->RewardVideo();
    seconds(0.5);
    // At half a second the video may be closed but its reward is not earned yet.
    ASSERT_TRUE(overlay->closeEnabled());
    EXPECT_TRUE(overlay->pressClose());
    untilDelivered();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(primary->loadCount("r-unit"), 2);  // still reloaded on close
}

TEST_F(RewardedCoins, TheSecondNetworkPaysForAFinishedVideoOnlyOnce) {
    ads->rewardedAd.reset();  // nothing loaded on the first network
    ads->RewardVideo();
    ASSERT_EQ(overlay->current().network, "secondary");
    seconds(2.1);
    untilDelivered();
    EXPECT_EQ(coins(), 2000);
    // The default placement finishing is an interstitial: it pays nothing.
    seconds(0.3);
    ads->SecondaryInterstitial();
    seconds(1.1);
    untilDelivered();
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(ads->rewardsPaid(), 1);
}

TEST_F(RewardedCoins, SkippedAndFailedSecondNetworkVideosPayNothing) {
    ads->rewardedAd.reset();
    ads->RewardVideo();
    seconds(0.2);
    EXPECT_TRUE(overlay->pressClose());  // early: skipped
    untilDelivered();
    EXPECT_EQ(coins(), 0);
    seconds(0.3);  // the network reloads its placement
    ads->rewardedAd.reset();
    FullScreenAd blocker;
    blocker.length = 100;
    // Long enough to hold the overlay while the second video asks for it.
    overlay->show(blocker);
    ads->RewardVideo();  // ready, but the screen is taken: the show fails
    untilDelivered();
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(loggedContaining("The ad did not finish due to an error."));
}

TEST_F(RewardedCoins, WithoutALiveScreenTheManagerBanksTheCoins) {
    for (Screen where : {Screen::Inactive, Screen::Absent}) {
        SCOPED_TRACE(int(where));
        // The balance carries over from one pass to the next, so a pass is measured by its rise.
        int before = coins();
        // Inactive has to come first: the Absent pass destroys the object, and screen must not be
        // used afterwards.
        if (where == Screen::Inactive) screen->gameObject().setActive(false);
        else world.destroy(&screen->gameObject());
        frame();
        ads->RewardVideo();
        seconds(2.1);
        untilDelivered();
        EXPECT_EQ(coins(), before + AdCalls::kRewardedCoins);
        seconds(0.3);
    }
}

// These calls bypass the manager and its once-per-video guard: 2 x 2000 makes 4000, and the
// inactive screen adds 2000 more.
TEST_F(RewardedCoins, ADirectCallPaysOncePerCall) {
    screen->onRewardedVideoCompleted();
    screen->onRewardedVideoCompleted();
    EXPECT_EQ(coins(), 4000);
    screen->gameObject().setActive(false);
    screen->onRewardedVideoCompleted();  // an inactive screen banks without counting
    EXPECT_EQ(coins(), 6000);
}

}  // namespace
}  // namespace fps::test
