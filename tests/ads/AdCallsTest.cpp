#include <gtest/gtest.h>

#include "ads/AdFixture.h"

namespace fps::test {
namespace {

using Units = std::vector<std::string>;

class AdCallsStartUp : public AdFixture {};

TEST_F(AdCallsStartUp, InitialisesBothNetworksThenLoadsInterstitialRewardedAndBanner) {
    install(adSettings(1, 1));
    AdCalls* ads = makeManager();
    frame();
    EXPECT_TRUE(ads->started());
    EXPECT_EQ(AdCalls::instance.get(), ads);
    // The requests are recorded in the first frame, before their answers are due, so this pins the
    // order of asking and not of loading.
    EXPECT_EQ(primary->loadedUnits(), (Units{"i-unit", "r-unit", "b1-unit"}));
    EXPECT_EQ(secondary->gameId(), "game-1");
    ASSERT_EQ(overlay->banners().size(), 1u);
    EXPECT_EQ(overlay->banners()[0]->position, AdScreenPosition::Bottom);
    // The settings give a latency of 0.1 s, so 0.2 s is enough for the answers to take effect.
    seconds(0.2);
    EXPECT_TRUE(primary->initialized());
    EXPECT_TRUE(ads->interstitial->isLoaded());
    EXPECT_TRUE(ads->rewardedAd->isLoaded());
    EXPECT_TRUE(overlay->banners()[0]->filled);
    EXPECT_TRUE(secondary->isReady());
    EXPECT_TRUE(secondary->isReady("rewardedVideo"));
}

TEST_F(AdCallsStartUp, TestAdsReplaceEveryUnitButTheSmartBanner) {
    // The extra text is spliced in ahead of the other ad settings, so it has to end with a comma.
    install(adSettings(1, 1, R"("testAds": true, "twoBanners": true,)"));
    AdCalls* ads = makeManager();
    frame();
    // Start-up requests neither the smart banner nor the native ad, so both are asked for by hand
    // and come last in the list.
    ads->RequestSmartBanner();
    ads->RequestNativeAd();
    EXPECT_EQ(primary->loadedUnits(),
              (Units{PrimaryAdNetwork::testUnitId(PrimaryAdKind::Interstitial), PrimaryAdNetwork::testUnitId(PrimaryAdKind::Rewarded),
                     PrimaryAdNetwork::testUnitId(PrimaryAdKind::Banner), PrimaryAdNetwork::testUnitId(PrimaryAdKind::Banner),
                     "smart-unit", PrimaryAdNetwork::testUnitId(PrimaryAdKind::Native)}));
}

TEST_F(AdCallsStartUp, TwoBannersRequestsTheSecondBannerAtItsPosition) {
    install(adSettings(1, 1, R"("twoBanners": true, "bannerPosition1": "TopLeft", "bannerPosition2": "BottomRight",)"));
    makeManager();
    frame();
    ASSERT_EQ(overlay->banners().size(), 2u);
    EXPECT_EQ(overlay->banners()[0]->position, AdScreenPosition::TopLeft);
    EXPECT_EQ(overlay->banners()[1]->position, AdScreenPosition::BottomRight);
    EXPECT_EQ(overlay->banners()[1]->unitId, "b2-unit");
}

TEST_F(AdCallsStartUp, ASecondCopyRemovesItselfAndRequestsNothing) {
    install(adSettings(1, 1));
    AdCalls* first = makeManager();
    frame();
    // Counted before the copy exists, so that one extra request from it would show.
    size_t loads = primary->loadedUnits().size();
    makeManager("AdCallsCopy");
    untilDelivered();
    EXPECT_EQ(world.findObject("/AdCallsCopy"), nullptr);
    EXPECT_EQ(AdCalls::instance.get(), first);
    EXPECT_EQ(primary->loadedUnits().size(), loads);
    EXPECT_EQ(overlay->banners().size(), 1u);
}

TEST_F(AdCallsStartUp, WithoutSettingsThereAreNoNetworksAndNothingIsAsked) {
    EXPECT_FALSE(kits::ads::installServices(world, 7, true));
    AdCalls* ads = makeManager();
    // The plain world step is used because the fixture's network pointers are still null here and
    // frame() would follow them.
    world.step(kDt);
    ads->Primary_Secondary();
    ads->RewardVideo();
    EXPECT_FALSE(ads->started());
    EXPECT_EQ(world.service<PrimaryAdNetwork>(), nullptr);
}

// ---- the five show operations over what each network has ready ----

struct ShowCase {
    // Called by name through the world, so it must match an operation the manager exposes.
    const char* operation;
    bool primaryLoaded, secondaryReady;
    const char* shown;  ///< network and kind on the overlay, "" for nothing
    // Whether the operation itself asks for another interstitial, apart from the one requested at
    // start.
    bool newInterstitialRequest;
};

class AdShowOperations : public AdFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowOperations, ShowTheNetworkTheirOrderPrefers) {
    const ShowCase& c = GetParam();
    install(adSettings(c.primaryLoaded ? 1 : 0, c.secondaryReady ? 1 : 0));
    AdCalls* ads = makeManager();
    seconds(0.3);
    // Taken after start-up has settled, so the difference below counts only what the operation
    // requested.
    int interstitialLoads = primary->loadCount("i-unit");
    ASSERT_TRUE(world.callOperation(*ads, c.operation));
    std::string shown = overlay->showing() ? overlay->current().network + " " + overlay->current().kind : "";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(primary->loadCount("i-unit") - interstitialLoads, c.newInterstitialRequest ? 1 : 0);
}

// With the first network empty, Primary_Secondary asks for a new interstitial even when the second
// one fills in, while Secondary_Primary asks only when both are empty. CallPrimary and
// SecondaryInterstitial stay with their own network and show nothing if it has no ad.
INSTANTIATE_TEST_SUITE_P(
    Table, AdShowOperations,
    ::testing::Values(ShowCase{"Primary_Secondary", true, true, "primary interstitial", false},
                      ShowCase{"Primary_Secondary", true, false, "primary interstitial", false},
                      ShowCase{"Primary_Secondary", false, true, "secondary video", true},
                      ShowCase{"Primary_Secondary", false, false, "", true},
                      ShowCase{"Secondary_Primary", true, true, "secondary video", false},
                      ShowCase{"Secondary_Primary", true, false, "primary interstitial", false},
                      ShowCase{"Secondary_Primary", false, true, "secondary video", false},
                      ShowCase{"Secondary_Primary", false, false, "", true},
                      ShowCase{"CallPrimary", true, true, "primary interstitial", false},
                      ShowCase{"CallPrimary", false, true, "", false},
                      ShowCase{"SecondaryInterstitial", true, true, "secondary video", false},
                      ShowCase{"SecondaryInterstitial", true, false, "", false},
                      ShowCase{"RewardVideo", true, true, "primary rewarded", false},
                      ShowCase{"RewardVideo", false, true, "secondary rewarded", false},
                      ShowCase{"RewardVideo", false, false, "", false}));

class AdReload : public AdFixture {};

TEST_F(AdReload, AClosedAdIsReplacedByAFreshRequestAtOnce) {
    install(adSettings(1, 1));
    AdCalls* ads = makeManager();
    seconds(0.3);
    ads->CallPrimary();
    ASSERT_TRUE(overlay->showing());
    // Kept to compare with the ad the manager holds after the close.
    auto shownAd = ads->interstitial;
    seconds(1.1);  // its length: headless, it ends by itself
    frame();       // the closed event, handled a frame after it arrived
    EXPECT_FALSE(overlay->showing());
    // One load from start-up and one from the close.
    EXPECT_EQ(primary->loadCount("i-unit"), 2);
    EXPECT_NE(ads->interstitial, shownAd);

    ads->RewardVideo();
    // A rewarded ad is set to run 2 s against 1 s for an interstitial, hence the longer wait.
    seconds(2.1);
    frame();
    EXPECT_EQ(primary->loadCount("r-unit"), 2);
}

TEST_F(AdReload, AFailedLoadIsNotRetriedUntilAShowOperationAsks) {
    install(adSettings(0, 0));
    makeManager();
    // Both loads fail after about 0.1 s, which leaves nearly 3 s in which a retry would raise the
    // counts above 1.
    seconds(3);
    EXPECT_EQ(primary->loadCount("i-unit"), 1);
    EXPECT_EQ(primary->loadCount("r-unit"), 1);
}

}  // namespace
}  // namespace fps::test
