/*
 * Runs two ad networks from one component that outlives scene changes. onFirstFrame() reads the
 * settings, starts both networks and requests the first ads; the show operations then present
 * whichever ad is ready. Callbacks from the networks don't touch the component: they put an
 * AdEvent in the shared inbox, and onFrame() takes the due events and passes them to handle(),
 * which picks the handler. Ads of the first network carry an id, so a handler can tell the ad it
 * holds from one already replaced. A completed video from either network ends in payReward().
 */
#include "ads/AdCalls.h"

#include "ads/CoinBank.h"
#include "ads/NativeAd.h"
#include "ads/RewardedCashScreenScript.h"
#include "engine/ui/RawImage.h"
#include "platform/Application.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(AdCalls)

Ref<AdCalls> AdCalls::instance;

namespace {

// Matches the whole name, case included, against a short table. A name outside it falls back to
// Bottom, so "top" gives Bottom while "Top" gives Top.
AdScreenPosition positionNamed(const std::string& name) {
    static const std::pair<const char*, AdScreenPosition> names[] = {
        {"Top", AdScreenPosition::Top},           {"Bottom", AdScreenPosition::Bottom},
        {"TopLeft", AdScreenPosition::TopLeft},   {"TopRight", AdScreenPosition::TopRight},
        {"BottomLeft", AdScreenPosition::BottomLeft}, {"BottomRight", AdScreenPosition::BottomRight},
        {"Center", AdScreenPosition::Center}};
    for (auto& [n, p] : names)
        if (name == n) return p;
    return AdScreenPosition::Bottom;
}

/// Worker side: leaves the event in the inbox with the stamp of the event being raised.
void deliver(AdEventInbox& inbox, AdEvent e) { inbox.push(AdEventWorker::raising(), std::move(e)); }

/// The network's listener: each callback only leaves an event in the inbox.
class SecondaryToInbox : public SecondaryAdListener {
public:
    // Holds a share of the inbox and no pointer to the manager, so a callback that comes after the
    // manager is destroyed still has a live object to push into. Events of this network carry adId
    // 0, and their text holds the placement or the error message.
    explicit SecondaryToInbox(std::shared_ptr<AdEventInbox> inbox) : inbox_(std::move(inbox)) {}
    void onAdReady(const std::string& p) override { push({AdEventKind::SecondaryReady, 0, {}, p, nullptr}); }
    void onAdStarted(const std::string& p) override { push({AdEventKind::SecondaryStarted, 0, {}, p, nullptr}); }
    void onAdFinished(const std::string& p, SecondaryShowResult r) override {
        push({AdEventKind::SecondaryFinished, 0, r, p, nullptr});
    }
    void onAdError(const std::string& m) override { push({AdEventKind::SecondaryError, 0, {}, m, nullptr}); }

private:
    void push(AdEvent e) { deliver(*inbox_, std::move(e)); }
    std::shared_ptr<AdEventInbox> inbox_;
};

}  // namespace

/* Data keys (each a per-build setting; the settings file's "ads.*" value wins when present):
   secondaryGameIdAndroid, myPlacementId ("rewardedVideo"), primaryInterstitialId, primaryBannerId1,
   primaryBannerId2, primarySmartBannerId, primaryRewardedId, primaryNativeId, _bannerType (0),
   _bannerPosition1 ("Bottom"), _bannerPosition2 ("Top"), _SmartbannerPosition ("Bottom"),
   TestAds (false), TwoBanners (false); RawImg (object, set by NativeAd); unifiedNativeAdLoaded. */
void AdCalls::reflect(ClassBuilder<AdCalls>& c) {
    // The quoted field names are the data keys listed above, so a rename on one side only cuts the
    // field off from its data.
    c.field("unifiedNativeAdLoaded", &AdCalls::unifiedNativeAdLoaded)
        .field("RawImg", &AdCalls::RawImg)
        .field("secondaryGameIdAndroid", &AdCalls::secondaryGameIdAndroid)
        .field("myPlacementId", &AdCalls::myPlacementId)
        .field("primaryInterstitialId", &AdCalls::primaryInterstitialId)
        .field("primaryBannerId1", &AdCalls::primaryBannerId1)
        .field("primaryBannerId2", &AdCalls::primaryBannerId2)
        .field("primarySmartBannerId", &AdCalls::primarySmartBannerId)
        .field("primaryRewardedId", &AdCalls::primaryRewardedId)
        .field("primaryNativeId", &AdCalls::primaryNativeId)
        .field("_bannerType", &AdCalls::_bannerType)
        .field("_bannerPosition1", &AdCalls::_bannerPosition1)
        .field("_bannerPosition2", &AdCalls::_bannerPosition2)
        .field("_SmartbannerPosition", &AdCalls::_SmartbannerPosition)
        .field("TestAds", &AdCalls::TestAds)
        .field("TwoBanners", &AdCalls::TwoBanners)
        .op("Primary_Secondary", &AdCalls::Primary_Secondary)
        .op("Secondary_Primary", &AdCalls::Secondary_Primary)
        .op("CallPrimary", &AdCalls::CallPrimary)
        .op("SecondaryInterstitial", &AdCalls::SecondaryInterstitial)
        .op("RewardVideo", &AdCalls::RewardVideo)
        .op("RequestInterstitial", &AdCalls::RequestInterstitial)
        .op("CreateAndLoadRewardedAd", &AdCalls::CreateAndLoadRewardedAd)
        .op("RequestBanner1", &AdCalls::RequestBanner1)
        .op("RequestBanner2", &AdCalls::RequestBanner2)
        .op("RequestSmartBanner", &AdCalls::RequestSmartBanner)
        .op("RequestNativeAd", &AdCalls::RequestNativeAd);
}

// Both lookups may give null when the service is not installed, so the callers check the pointer
// before using it.
PrimaryAdNetwork* AdCalls::primary() const { return world().service<PrimaryAdNetwork>(); }
SecondaryAdNetwork* AdCalls::secondary() const { return world().service<SecondaryAdNetwork>(); }

// The first copy claims the static instance and survives scene loads. A later copy finds instance
// set and destroys its own object, which leaves the ads and ids of the first one alone.
void AdCalls::onCreated() {
    if (!instance) {
        instance = this;
        world().markSurvive(&gameObject());
    } else {
        // A copy that came with a reloaded scene: the surviving manager keeps serving.
        world().destroy(&gameObject());
    }
}

// Each field's current value is passed as the fallback, so what the scene data supplied stays in
// force where the settings have no entry.
void AdCalls::readSettings() {
    const Settings& s = world().app().settings();
    secondaryGameIdAndroid = s.text("ads.secondary.gameId", secondaryGameIdAndroid);
    myPlacementId = s.text("ads.secondary.rewardedPlacement", myPlacementId);
    primaryInterstitialId = s.text("ads.primary.interstitialId", primaryInterstitialId);
    primaryBannerId1 = s.text("ads.primary.bannerId1", primaryBannerId1);
    primaryBannerId2 = s.text("ads.primary.bannerId2", primaryBannerId2);
    primarySmartBannerId = s.text("ads.primary.smartBannerId", primarySmartBannerId);
    primaryRewardedId = s.text("ads.primary.rewardedId", primaryRewardedId);
    primaryNativeId = s.text("ads.primary.nativeId", primaryNativeId);
    // The type is a number in the field but a word in the settings, so it goes to text and back.
    // Only 1 maps to "SmartBanner"; a stray 2 would offer "Banner" as the fallback and end up as
    // 0.
    std::string type = s.choice("ads.bannerType", _bannerType == 1 ? "SmartBanner" : "Banner", {"Banner", "SmartBanner"});
    _bannerType = type == "SmartBanner" ? 1 : 0;
    auto position = [&s](const char* key, const std::string& fallback) {
        return s.choice(key, fallback, {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"});
    };
    _bannerPosition1 = position("ads.bannerPosition1", _bannerPosition1);
    _bannerPosition2 = position("ads.bannerPosition2", _bannerPosition2);
    _SmartbannerPosition = position("ads.smartBannerPosition", _SmartbannerPosition);
    TestAds = s.flag("ads.testAds", TestAds);
    TwoBanners = s.flag("ads.twoBanners", TwoBanners);
}

void AdCalls::onFirstFrame() {
    // Only the copy held in instance goes on. Without this check a duplicate would add a second
    // listener and initialize the networks again.
    if (instance.get() != this) return;
    PrimaryAdNetwork* first = primary();
    SecondaryAdNetwork* second = secondary();
    if (!first || !second) return;  // no settings, no ads
    // Set only once both services are found, so started() stays false when either network is
    // missing.
    started_ = true;
    readSettings();
    // This has to follow readSettings(), which may itself switch TestAds on and would otherwise
    // overwrite the test ids with the configured ones.
    if (TestAds) {
        // The smart banner keeps its own unit: the network publishes no test unit of its kind.
        primaryInterstitialId = PrimaryAdNetwork::testUnitId(PrimaryAdKind::Interstitial);
        primaryBannerId1 = primaryBannerId2 = PrimaryAdNetwork::testUnitId(PrimaryAdKind::Banner);
        primaryNativeId = PrimaryAdNetwork::testUnitId(PrimaryAdKind::Native);
        primaryRewardedId = PrimaryAdNetwork::testUnitId(PrimaryAdKind::Rewarded);
    }
    // The listener is added before initialize(), so an event raised during start-up already has
    // somewhere to go.
    second->addListener(std::make_shared<SecondaryToInbox>(inbox_));
    second->initialize(secondaryGameIdAndroid, false);
    first->initialize([] {});
    // The requests share one id counter, so here the interstitial becomes ad 1 and the rewarded
    // video ad 2. Native ads and the separate smart banner are not requested at start; they wait
    // for their own operations.
    RequestInterstitial();
    CreateAndLoadRewardedAd();
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

void AdCalls::onDestroyed() {
    // Callbacks may still hold the inbox through their shared pointers. Closing it drops the
    // waiting events and makes later pushes do nothing.
    inbox_->close();
    // A duplicate being destroyed must not clear the reference to the surviving manager.
    if (instance.get() == this) instance = nullptr;
}

// ---- show operations ----

void AdCalls::Primary_Secondary() {
    // Prefers the first network. On a miss it requests a fresh interstitial for a later call and
    // lets the second network fill in now, if it is ready. A successful show needs no request
    // here, because the close event brings the next ad.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    RequestInterstitial();
    if (auto* second = secondary(); second && second->isReady()) second->show();
}

void AdCalls::Secondary_Primary() {
    // The reverse preference: the first network is tried only when the second is not ready, and a
    // new interstitial is requested only when neither could show.
    if (auto* second = secondary(); second && second->isReady()) {
        second->show();
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    RequestInterstitial();
}

void AdCalls::CallPrimary() {
    // Unlike the two mixed operations, a miss here shows nothing and requests nothing.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdCalls::SecondaryInterstitial() {
    if (auto* second = secondary(); second && second->isReady()) second->show();
}

void AdCalls::RewardVideo() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // The first network has no video loaded, so one is requested for a later call while the second
    // network is tried for this one.
    CreateAndLoadRewardedAd();
    if (auto* second = secondary(); second && second->isReady(myPlacementId)) {
        // Marks this show as one that may pay. onSecondaryFinished() pays only while the flag is
        // set, so finishing an ad that SecondaryInterstitial() started earns no coins unless a
        // rewarded show is also pending.
        secondaryRewardPending_ = true;
        second->show(myPlacementId);
    }
}

// ---- requests ----

void AdCalls::RequestInterstitial() {
    PrimaryAdNetwork* first = primary();
    if (!first) return;
    interstitial = first->createInterstitial(primaryInterstitialId);
    // Every full-screen ad gets a new, higher id from the counter shared with rewarded videos.
    // Events of a replaced ad keep their old id and so no longer match this field.
    interstitialId_ = ++nextAdId_;
    interstitial->load();
    // The callbacks capture copies of the id and the inbox pointer, not the component. Reading
    // interstitialId_ at callback time would give the id of a newer ad and would touch the
    // component from a worker thread.
    int id = interstitialId_;
    auto inbox = inbox_;
    interstitial->subscribe(PrimaryAdEvent::FailedToLoad,
                            [inbox, id] { deliver(*inbox, {AdEventKind::InterstitialFailedToLoad, id, {}, {}, nullptr}); });
    interstitial->subscribe(PrimaryAdEvent::Closed,
                            [inbox, id] { deliver(*inbox, {AdEventKind::InterstitialClosed, id, {}, {}, nullptr}); });
}

void AdCalls::CreateAndLoadRewardedAd() {
    PrimaryAdNetwork* first = primary();
    if (!first) return;
    rewardedAd = first->createRewardedAd(primaryRewardedId);
    // The id also serves payment: HandleUserEarnedReward() relies on later videos having higher
    // ids.
    rewardedId_ = ++nextAdId_;
    int id = rewardedId_;
    auto inbox = inbox_;
    rewardedAd->subscribe(PrimaryAdEvent::FailedToLoad,
                          [inbox, id] { deliver(*inbox, {AdEventKind::RewardedFailedToLoad, id, {}, {}, nullptr}); });
    rewardedAd->subscribe(PrimaryAdEvent::UserEarnedReward,
                          [inbox, id] { deliver(*inbox, {AdEventKind::UserEarnedReward, id, {}, {}, nullptr}); });
    rewardedAd->subscribe(PrimaryAdEvent::Closed,
                          [inbox, id] { deliver(*inbox, {AdEventKind::RewardedClosed, id, {}, {}, nullptr}); });
    rewardedAd->load();
}

void AdCalls::RequestBanner1() {
    // Only the value 1 of _bannerType selects the smart size. Storing the new slot releases this
    // component's hold on the previous one.
    if (auto* first = primary())
        bannerView1 = first->loadBanner(primaryBannerId1, _bannerType == 1 ? PrimaryAdSize::SmartBanner : PrimaryAdSize::Banner,
                                        positionNamed(_bannerPosition1));
}

void AdCalls::RequestBanner2() {
    if (auto* first = primary())
        bannerView2 = first->loadBanner(primaryBannerId2, _bannerType == 1 ? PrimaryAdSize::SmartBanner : PrimaryAdSize::Banner,
                                        positionNamed(_bannerPosition2));
}

void AdCalls::RequestSmartBanner() {
    // Always asks for the smart size, whatever _bannerType says, and has its own unit id and
    // position.
    if (auto* first = primary())
        bannerView3 = first->loadBanner(primarySmartBannerId, PrimaryAdSize::SmartBanner, positionNamed(_SmartbannerPosition));
}

void AdCalls::RequestNativeAd() {
    PrimaryAdNetwork* first = primary();
    if (!first) return;
    auto loader = first->createNativeLoader(primaryNativeId);
    auto inbox = inbox_;
    // The loaded ad travels inside the event, so nativeAd is assigned only on the main thread,
    // when the event is handled.
    loader->onNativeAdLoaded([inbox](std::shared_ptr<PrimaryNativeAd> ad) {
        deliver(*inbox, {AdEventKind::NativeAdLoaded, 0, {}, {}, std::move(ad)});
    });
    loader->load();
}

// ---- events, once they are due ----

void AdCalls::onFrame() {
    // idle() reads one atomic value, so a frame with nothing due takes no lock. The handlers run
    // over taken_, a separate list, so events pushed meanwhile go to the inbox and cannot disturb
    // the loop.
    if (const double now = time().realtimeSinceStartup; !inbox_->idle(now)) {
        inbox_->take(now, taken_);
        for (const AdEvent& e : taken_) handle(e);
        taken_.clear();
    }
    // The events were handled just above, so a native ad that falls due gets its icon in the same
    // frame. The flag is cleared first, which makes this run once per load.
    if (unifiedNativeAdLoaded) {
        unifiedNativeAdLoaded = false;
        SpriteRef icon = nativeAd ? nativeAd->iconTexture() : nullptr;
        // The view belongs to whichever NativeAd last set RawImg, and it may be gone by the time
        // the ad arrives.
        if (SceneObject* view = RawImg.get()) {
            if (auto* raw = view->getComponent<RawImage>()) {
                raw->texture = icon;
                // Opaque white leaves the icon's own colours untinted.
                raw->color = Color{1, 1, 1, 1};
            }
            if (auto* owner = view->getComponent<NativeAd>(); owner && owner->AdsText) owner->AdsText->setActive(true);
        }
        if (nativeAd) nativeAd->registerIconView(RawImg.get());
    }
}

namespace {

const char* eventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::InterstitialFailedToLoad: return "interstitial failed to load";
        case AdEventKind::InterstitialClosed: return "interstitial closed";
        case AdEventKind::RewardedFailedToLoad: return "rewarded video failed to load";
        case AdEventKind::UserEarnedReward: return "reward earned";
        case AdEventKind::RewardedClosed: return "rewarded video closed";
        case AdEventKind::NativeAdLoaded: return "native ad loaded";
        case AdEventKind::SecondaryReady: return "second network ready";
        case AdEventKind::SecondaryStarted: return "second network started";
        case AdEventKind::SecondaryFinished: return "second network finished";
        case AdEventKind::SecondaryError: return "second network error";
    }
    return "?";
}

const char* resultName(SecondaryShowResult r) {
    switch (r) {
        case SecondaryShowResult::Failed: return "failed";
        case SecondaryShowResult::Skipped: return "skipped";
        case SecondaryShowResult::Finished: return "finished";
    }
    return "?";
}

}  // namespace

void AdCalls::handle(const AdEvent& e) {
    // One line per event handled: the frame it lands in is what a seeded run must repeat.
    std::string line = std::string("Ad event: ") + eventName(e.kind);
    // Id 0 means the event has no numbered ad, so it is left out. A reward for ad 2 logs "Ad
    // event: reward earned #2", and a skipped video logs "Ad event: second network finished
    // 'rewardedVideo' skipped".
    if (e.adId) line += " #" + std::to_string(e.adId);
    if (!e.text.empty()) line += " '" + e.text + "'";
    if (e.kind == AdEventKind::SecondaryFinished) line += std::string(" ") + resultName(e.result);
    logInfo(line);
    switch (e.kind) {
        case AdEventKind::InterstitialFailedToLoad: HandleOnAdFailedToLoad(); break;
        case AdEventKind::InterstitialClosed: HandleOnAdClosed(e.adId); break;
        case AdEventKind::RewardedFailedToLoad: HandleRewardedAdFailedToLoad(); break;
        case AdEventKind::UserEarnedReward: HandleUserEarnedReward(e.adId); break;
        case AdEventKind::RewardedClosed: HandleRewardedAdClosed(e.adId); break;
        case AdEventKind::NativeAdLoaded: HandleUnifiedNativeAdLoaded(e.nativeAd); break;
        case AdEventKind::SecondaryFinished: onSecondaryFinished(e.text, e.result); break;
        // These kinds are only logged; readiness is asked of the network itself at show time.
        case AdEventKind::SecondaryReady:
        case AdEventKind::SecondaryStarted:
        case AdEventKind::SecondaryError: break;
    }
}

// Failures to load wait for the next show operation to ask again.
void AdCalls::HandleOnAdFailedToLoad() {}
void AdCalls::HandleRewardedAdFailedToLoad() {}

void AdCalls::HandleOnAdClosed(int adId) {
    // A repeated close of an ad already replaced must not throw the fresh one away.
    if (adId == interstitialId_) RequestInterstitial();
}

void AdCalls::HandleRewardedAdClosed(int adId) {
    // With ad 2 held, its first close loads ad 3. A repeated close of ad 2 no longer matches and
    // leaves ad 3 in place.
    if (adId == rewardedId_) CreateAndLoadRewardedAd();
}

// The id is compared with the last paid one, not with rewardedId_, so a reward handled after the
// close has already replaced the ad still pays. Once ad 2 is paid, a repeat of 2 is refused and ad
// 3 can pay.
void AdCalls::HandleUserEarnedReward(int adId) {
    // Each video pays once, however often the network repeats its reward.
    if (adId <= lastPaidRewardedId_) return;
    lastPaidRewardedId_ = adId;
    payReward();
}

void AdCalls::onSecondaryFinished(const std::string& placement, SecondaryShowResult result) {
    if (result == SecondaryShowResult::Failed) logWarning("The ad did not finish due to an error.");
    // Both conditions are needed: the placement must be the rewarded one, and RewardVideo() must
    // have started a show not yet answered. A skipped or failed show also uses up the flag,
    // without paying.
    if (placement != myPlacementId || !secondaryRewardPending_) return;
    secondaryRewardPending_ = false;  // one show, one answer: a repeat or a later show of the placement pays nothing
    if (result == SecondaryShowResult::Finished) payReward();
}

void AdCalls::HandleUnifiedNativeAdLoaded(std::shared_ptr<PrimaryNativeAd> ad) {
    logInfo("Unified native ad loaded.");
    nativeAd = std::move(ad);
    // Only raises the flag; onFrame() puts the icon in place after the event loop.
    unifiedNativeAdLoaded = true;
}

void AdCalls::payReward() {
    ++rewardsPaid_;
    // A live coins screen pays its own rewardedAmount, while the path below pays kRewardedCoins.
    // Returning here keeps one video from being banked twice.
    if (auto* screen = world().findLive<RewardedCashScreenScript>()) {
        screen->onRewardedVideoCompleted();
        return;
    }
    // No coins screen to take it (a video from the shop, a scene change): the coins are banked here.
    bankCoins(store(), kRewardedCoins);
    logInfo("Rewarded video: " + std::to_string(kRewardedCoins) + " coins banked");
}

}  // namespace fps
