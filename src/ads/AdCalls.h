#pragma once
// The one ad manager that survives scene loads: it starts both networks once, keeps an interstitial,
// a rewarded video and the banners of the first network loaded, and offers the show operations the
// screens call. Network events are queued by their worker threads and handled here, a frame later.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEventInbox.h"
#include "kits/ads/PrimaryAdNetwork.h"
#include "kits/ads/SecondaryAdNetwork.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class AdCalls : public Component {
    FPS_COMPONENT(AdCalls)
public:
    static Ref<AdCalls> instance;

    std::shared_ptr<PrimaryFullScreenAd> interstitial;
    std::shared_ptr<AdBannerSlot> bannerView1, bannerView2, bannerView3;
    std::shared_ptr<PrimaryFullScreenAd> rewardedAd;
    bool unifiedNativeAdLoaded = false;
    std::shared_ptr<PrimaryNativeAd> nativeAd;
    Ref<SceneObject> RawImg;

    std::string secondaryGameIdAndroid;
    std::string myPlacementId = "rewardedVideo";
    std::string primaryInterstitialId, primaryBannerId1, primaryBannerId2, primarySmartBannerId, primaryRewardedId,
        primaryNativeId;
    /// 0 standard banner, 1 full-width banner.
    int _bannerType = 0;
    std::string _bannerPosition1 = "Bottom", _bannerPosition2 = "Top", _SmartbannerPosition = "Bottom";
    bool TestAds = false;
    bool TwoBanners = false;

    /// Coins a completed video pays when no coins screen is live to take it.
    static constexpr int kRewardedCoins = 2000;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    void Primary_Secondary();
    void Secondary_Primary();
    void CallPrimary();
    void SecondaryInterstitial();
    void RewardVideo();

    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void RequestSmartBanner();
    void RequestNativeAd();

    // The first network's handlers (main thread, from the queue).
    void HandleOnAdFailedToLoad();
    void HandleOnAdClosed(int adId);
    void HandleRewardedAdFailedToLoad();
    void HandleUserEarnedReward(int adId);
    void HandleRewardedAdClosed(int adId);
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<PrimaryNativeAd> ad);

    /// Whether this copy started the networks (a second copy removes itself and starts nothing).
    bool started() const { return started_; }
    /// Rewarded videos paid so far by this manager.
    int rewardsPaid() const { return rewardsPaid_; }

private:
    void readSettings();
    void handle(const AdEvent& e);
    void onSecondaryFinished(const std::string& placement, SecondaryShowResult result);
    void payReward();
    PrimaryAdNetwork* primary() const;
    SecondaryAdNetwork* secondary() const;

    std::shared_ptr<AdEventInbox> inbox_ = std::make_shared<AdEventInbox>();
    std::vector<AdEvent> taken_;
    bool started_ = false;
    int nextAdId_ = 0;
    int interstitialId_ = 0;
    int rewardedId_ = 0;
    int lastPaidRewardedId_ = 0;
    bool secondaryRewardPending_ = false;
    int rewardsPaid_ = 0;
};

}  // namespace fps
