/*
 * Simulates an ad network with random draws and delayed callbacks. A request made on the main
 * thread fixes its outcome and due time first, then posts a callback that runs on the worker and
 * reaches the subscribed handlers. Shown ads go to the overlay, and their end comes back through
 * the same worker. Callbacks share ownership of the ad object or banner slot, but ad objects hold
 * only a reference to the network, so the network must outlive their use.
 */
#include "kits/ads/PrimaryAdNetwork.h"

#include <algorithm>

#include "platform/World.h"

namespace fps {

// The same seed gives the same draws, and the XOR keeps them apart from a generator started on the
// plain seed.
PrimaryAdNetwork::PrimaryAdNetwork(const Time& clock, AdOverlay& overlay, AdStandInTuning tuning, std::uint64_t seed)
    : clock_(clock), overlay_(overlay), tuning_(tuning), random_(seed ^ 0x9e3779b97f4a7c15ull) {}

PrimaryAdNetwork::~PrimaryAdNetwork() = default;

double PrimaryAdNetwork::now() const { return clock_.realtimeSinceStartup; }

void PrimaryAdNetwork::onFrame(World& world, float /*dt*/) { worker_.catchUp(world); }

double PrimaryAdNetwork::drawLatency() {
    // With a latency of 1 s the draw gives 0.5 to 1.5 s; with 0 s the result is the shortest
    // latency, 0.05 s or two frames.
    double l = tuning_.latencySeconds * std::uniform_real_distribution<double>(0.5, 1.5)(random_);
    return std::max(l, minLatency());
}

void PrimaryAdNetwork::raiseSoon(std::function<void()> event) {
    worker_.post(AdEventWorker::stamp(now() + minLatency()), std::move(event));
}

void PrimaryAdNetwork::initialize(std::function<void()> onComplete) {
    initDue_ = now() + drawLatency();
    worker_.post(AdEventWorker::stamp(initDue_), [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

std::string PrimaryAdNetwork::testUnitId(PrimaryAdKind kind) {
    switch (kind) {
        case PrimaryAdKind::Interstitial: return "primary-test/interstitial";
        case PrimaryAdKind::Banner: return "primary-test/banner";
        case PrimaryAdKind::Rewarded: return "primary-test/rewarded";
        case PrimaryAdKind::Native: return "primary-test/native";
    }
    return {};
}

int PrimaryAdNetwork::loadCount(const std::string& unitId) const {
    return int(std::count(loadedUnits_.begin(), loadedUnits_.end(), unitId));
}

double PrimaryAdNetwork::answerLoad(const std::string& unitId, std::function<void(bool filled)> answer) {
    ++loads_;
    loadedUnits_.push_back(unitId);
    // Test units are always filled, as the real network's are.
    bool test = unitId.rfind("primary-test/", 0) == 0;
    // A test unit skips the fill draw, which also changes what later draws return. At a rate of
    // 0.9 a draw of 0.85 fills and 0.95 does not.
    bool filled = test || std::uniform_real_distribution<double>(0.0, 1.0)(random_) < tuning_.fillRate;
    double due = now() + drawLatency();
    worker_.post(AdEventWorker::stamp(due), [answer = std::move(answer), filled] { answer(filled); });
    return due;
}

std::shared_ptr<PrimaryFullScreenAd> PrimaryAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<PrimaryFullScreenAd>(*this, unitId, false);
}

std::shared_ptr<PrimaryFullScreenAd> PrimaryAdNetwork::createRewardedAd(const std::string& unitId) {
    return std::make_shared<PrimaryFullScreenAd>(*this, unitId, true);
}

std::shared_ptr<AdBannerSlot> PrimaryAdNetwork::loadBanner(const std::string& unitId, PrimaryAdSize size,
                                                           AdScreenPosition position) {
    auto slot = std::make_shared<AdBannerSlot>();
    slot->network = kName;
    slot->unitId = unitId;
    slot->position = position;
    slot->fullWidth = size == PrimaryAdSize::SmartBanner;
    overlay_.addBanner(slot);
    // The callback shares ownership of the slot, so the slot is still there when the answer comes;
    // the flag is atomic because the worker writes it.
    slot->due = answerLoad(unitId, [slot](bool filled) { slot->filled.store(filled, std::memory_order_release); });
    return slot;
}

std::shared_ptr<PrimaryNativeLoader> PrimaryAdNetwork::createNativeLoader(const std::string& unitId) {
    return std::make_shared<PrimaryNativeLoader>(*this, unitId);
}

std::shared_ptr<const Sprite> PrimaryAdNetwork::nativeIcon() {
    if (icon_) return icon_;
    // The advertiser's icon: a small generated picture (a roundel on a band), made once.
    auto s = std::make_shared<Sprite>();
    s->name = "primary_native_icon";
    s->width = s->height = 64;
    s->rgba.resize(size_t(64 * 64 * 4));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = &s->rgba[size_t((y * 64 + x) * 4)];
            int dx = x - 32, dy = y - 32;
            // A disc of radius 24 around (32, 32), crossed by a band on rows 27 to 37: white where
            // both meet, blue on the rest of the disc, yellow outside it.
            bool disc = dx * dx + dy * dy < 24 * 24;
            bool band = y > 26 && y < 38;
            p[0] = disc ? (band ? 255 : 40) : 230;
            p[1] = disc ? (band ? 255 : 150) : 200;
            p[2] = disc ? (band ? 255 : 230) : 60;
            p[3] = 255;
        }
    icon_ = s;
    return icon_;
}

// ---- the ad objects ----

PrimaryFullScreenAd::PrimaryFullScreenAd(PrimaryAdNetwork& network, std::string unitId, bool rewarded)
    : network_(network), unitId_(std::move(unitId)), rewarded_(rewarded) {}

void PrimaryFullScreenAd::subscribe(PrimaryAdEvent event, std::function<void()> handler) {
    std::lock_guard lock(handlersMutex_);
    handlers_.emplace_back(event, std::move(handler));
}

void PrimaryFullScreenAd::raise(PrimaryAdEvent event) {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(handlersMutex_);
        // Handlers are copied out and called after the lock is released, so one may subscribe
        // another without deadlock; the new one is not part of this round.
        for (auto& [e, h] : handlers_)
            if (e == event) calls.push_back(h);
    }
    for (auto& h : calls) h();
}

void PrimaryFullScreenAd::load() {
    if (loadAsked_) return;  // one ad object, one request
    // Never reset, so a load that failed cannot be repeated on the same object; a new ad has to be
    // created.
    loadAsked_ = true;
    auto self = shared_from_this();
    loadDue_ = network_.answerLoad(unitId_, [self](bool filled) {
        if (filled) self->loaded_ = true;
        self->raise(filled ? PrimaryAdEvent::Loaded : PrimaryAdEvent::FailedToLoad);
    });
}

bool PrimaryFullScreenAd::isLoaded() const { return network_.now() >= loadDue_ && loaded_.load(); }

void PrimaryFullScreenAd::show() {
    if (!isLoaded()) return;
    FullScreenAd ad;
    ad.network = PrimaryAdNetwork::kName;
    ad.kind = rewarded_ ? "rewarded" : "interstitial";
    ad.unitId = unitId_;
    ad.length = rewarded_ ? network_.tuning().rewardedSeconds : network_.tuning().adSeconds;
    ad.closableEarly = rewarded_;
    auto self = shared_from_this();
    ad.onEnd = [self](bool watched) {
        // Sent through the worker so that close and reward handlers run on the same thread as the
        // load handlers. The reward is raised before the close, and only for a rewarded ad
        // reported as watched.
        self->network_.raiseSoon([self, watched] {
            if (self->rewarded_ && watched) self->raise(PrimaryAdEvent::UserEarnedReward);
            self->raise(PrimaryAdEvent::Closed);
        });
    };
    // When the overlay refuses the ad, it stays loaded and can be shown later.
    if (network_.overlay().show(std::move(ad))) loaded_ = false;  // an ad shows once
}

void PrimaryNativeLoader::onNativeAdLoaded(std::function<void(std::shared_ptr<PrimaryNativeAd>)> handler) {
    std::lock_guard lock(handlerMutex_);
    handler_ = std::move(handler);
}

void PrimaryNativeLoader::load() {
    auto self = shared_from_this();
    // Made before the request is posted, because the icon cache behind it has no lock and must
    // stay off the worker; it is built even if the load then goes unfilled.
    auto ad = std::make_shared<PrimaryNativeAd>(network_.nativeIcon());
    network_.answerLoad(unitId_, [self, ad](bool filled) {
        // An unfilled native load ends silently: this loader has no failure event.
        if (!filled) return;
        std::function<void(std::shared_ptr<PrimaryNativeAd>)> handler;
        {
            std::lock_guard lock(self->handlerMutex_);
            handler = self->handler_;
        }
        if (handler) handler(ad);
    });
}

}  // namespace fps
