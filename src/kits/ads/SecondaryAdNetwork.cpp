/*
 * Simulates an ad network on the engine's clock. initialize() sends out a load for each placement;
 * load() draws the outcome and the delay on the calling thread and posts the answer to the worker,
 * which sets the placement's flags and tells the listeners. show() hands a ready placement to the
 * overlay, whose end callback reports the result and loads again. onFrame() has to keep running,
 * since it turns failed loads into new requests.
 */
#include "kits/ads/SecondaryAdNetwork.h"

#include <algorithm>

#include "platform/World.h"

namespace fps {

SecondaryAdNetwork::SecondaryAdNetwork(const Time& clock, Log& log, AdOverlay& overlay, AdStandInTuning tuning,
                                       std::uint64_t seed, std::vector<std::string> rewardedPlacements)
    : clock_(clock), log_(log), overlay_(overlay), tuning_(tuning), random_(seed ^ 0xc2b2ae3d27d4eb4full) {
    placements_[kDefaultPlacement] = std::make_unique<Placement>();
    for (auto& name : rewardedPlacements) {
        // A name given twice, or one equal to the default, reuses its placement; the default one
        // then becomes rewarded. Placements sit behind pointers, so the addresses held by worker
        // events stay valid.
        auto& p = placements_[name];
        if (!p) p = std::make_unique<Placement>();
        p->rewarded = true;
    }
}

SecondaryAdNetwork::~SecondaryAdNetwork() = default;

template <class F> void SecondaryAdNetwork::tell(F call) {
    // Copied under the lock and called outside it, so a listener may call addListener() without a
    // deadlock.
    std::vector<std::shared_ptr<SecondaryAdListener>> listeners;
    {
        std::lock_guard lock(mutex_);
        listeners = listeners_;
    }
    for (auto& l : listeners) call(*l);
}

void SecondaryAdNetwork::addListener(std::shared_ptr<SecondaryAdListener> listener) {
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
}

void SecondaryAdNetwork::initialize(const std::string& gameId, bool /*testMode*/) {
    // An empty id leaves the network uninitialised, so a later call with a real id still starts
    // the loads.
    if (initialized() || gameId.empty()) return;
    gameId_ = gameId;
    for (auto& [name, p] : placements_) load(name, *p);
}

void SecondaryAdNetwork::load(const std::string& name, Placement& p) {
    // Both draws happen before posting, so the worker never touches random_. With latencySeconds
    // at 2 the answer takes 1 to 3 s, but not less than minLatency().
    bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < tuning_.fillRate;
    double latency = tuning_.latencySeconds * std::uniform_real_distribution<double>(0.5, 1.5)(random_);
    p.due = now() + std::max(latency, minLatency());
    Placement* place = &p;
    worker_.post(AdEventWorker::stamp(p.due), [this, name, place, filled] {
        if (filled) {
            place->ready = true;
            tell([&](SecondaryAdListener& l) { l.onAdReady(name); });
        } else {
            tell([&](SecondaryAdListener& l) { l.onAdError("no ad to show for placement '" + name + "'"); });
            place->retry = true;
        }
    });
}

bool SecondaryAdNetwork::isReady(const std::string& placement) const {
    auto it = placements_.find(placement);
    // The flag alone is not enough: before the due time even a raised flag reads as not ready.
    return it != placements_.end() && now() >= it->second->due && it->second->ready.load();
}

void SecondaryAdNetwork::raiseSoon(std::function<void()> event) {
    worker_.post(AdEventWorker::stamp(now() + minLatency()), std::move(event));
}

void SecondaryAdNetwork::show(const std::string& placement) {
    auto it = placements_.find(placement);
    if (it == placements_.end() || !isReady(placement) || overlay_.showing()) {
        // Like the SDK: showing what is not ready finishes at once as failed.
        raiseSoon([this, placement] {
            tell([&](SecondaryAdListener& l) { l.onAdFinished(placement, SecondaryShowResult::Failed); });
        });
        return;
    }
    Placement& p = *it->second;
    FullScreenAd ad;
    ad.network = kName;
    ad.kind = p.rewarded ? "rewarded" : "video";
    ad.unitId = placement;
    ad.length = p.rewarded ? tuning_.rewardedSeconds : tuning_.adSeconds;
    ad.closableEarly = p.rewarded;
    ad.onEnd = [this, placement, &p](bool watched) {
        auto result = watched ? SecondaryShowResult::Finished : SecondaryShowResult::Skipped;
        raiseSoon([this, placement, result] {
            tell([&](SecondaryAdListener& l) { l.onAdFinished(placement, result); });
        });
        load(placement, p);  // the network keeps its placements loaded
    };
    // Cleared before the overlay takes the ad, so another show() fails until the load started by
    // onEnd is answered.
    p.ready = false;
    ++shows_;
    overlay_.show(std::move(ad));
    raiseSoon([this, placement] { tell([&](SecondaryAdListener& l) { l.onAdStarted(placement); }); });
}

void SecondaryAdNetwork::setMetaData(const std::string& category, const std::string& key, const std::string& value) {
    // Main thread (the privacy gate); the log is not for the worker.
    log_.info("Second ad network metadata: " + category + "." + key + " = " + value);
    std::lock_guard lock(mutex_);
    metaData_[category + "." + key] = value;
}

std::map<std::string, std::string> SecondaryAdNetwork::metaData() const {
    std::lock_guard lock(mutex_);
    return metaData_;
}

// exchange() takes the retry flag down as it reads it, so one failure brings one new load.
void SecondaryAdNetwork::onFrame(World& world, float /*dt*/) {
    // A failed placement asks again once its failure is due, as the SDK's own retry would.
    for (auto& [name, p] : placements_)
        if (now() >= p->due && p->retry.exchange(false)) load(name, *p);
    worker_.catchUp(world);
}

}  // namespace fps
