#include <gtest/gtest.h>

#include "ads/AdFixture.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

class AdWorker : public AdFixture {};

// Ten thousand native ads answered on the network's worker while the main thread keeps stepping
// (on real-time pacing, so it never waits for the worker): each is queued and handled on the main
// thread, none lost, none twice.
TEST_F(AdWorker, TenThousandCallbacksWhileTheMainThreadSteps) {
    install(adSettings(1, 1));
    world.scenes().setLoadPacing(SceneManager::LoadPacing::RealTime);
    world.log().setCaptureLimit(100000);
    AdCalls* ads = makeManager();
    world.step(kDt);
    constexpr int kAds = 10000;
    for (int i = 0; i < kAds; ++i) {
        ads->RequestNativeAd();
        if (i % 100 == 0) world.step(kDt);  // no waiting: the worker answers as the frames go
    }
    for (int i = 0; i < 600 && primary->pendingEvents() > 0; ++i) world.step(kDt);
    seconds(0.3);  // the last answers come due
    int handled = 0;
    for (auto& l : world.log().captured()) handled += l.text == "Unified native ad loaded.";
    EXPECT_EQ(handled, kAds);
}

TEST_F(AdWorker, EventsArriveOffTheMainThreadAndAreHandledOnIt) {
    install(adSettings(1, 1));
    makeManager();
    world.step(kDt);
    std::thread::id raisedOn;
    auto ad = primary->createInterstitial("x");
    ad->subscribe(PrimaryAdEvent::Loaded, [&] { raisedOn = std::this_thread::get_id(); });
    ad->load();
    seconds(0.2);
    EXPECT_NE(raisedOn, std::thread::id());
    EXPECT_NE(raisedOn, std::this_thread::get_id());
}

TEST_F(AdWorker, TheConsentReachesTheSecondNetworkBeforeAnyManagerExists) {
    install(adSettings(1, 1));
    auto* consent = world.service<AdPrivacyConsent>();
    ASSERT_EQ(consent, static_cast<AdPrivacyConsent*>(secondary));
    consent->setMetaData("gdpr", "consent", "true");
    EXPECT_EQ(secondary->metaData().at("gdpr.consent"), "true");
}

}  // namespace
}  // namespace fps::test
