#pragma once
// The second ad network's stand-in: a default interstitial-video placement and named placements
// (the rewarded one), each kept loaded by the network itself, and the privacy metadata. Listener
// callbacks arrive on the network's worker thread, stamped with their due time on the engine's
// real-time clock (AdEventWorker::raising()); a placement reads ready only from its load's due time.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "kits/ads/AdEventWorker.h"
#include "kits/ads/AdStandInTuning.h"
#include "platform/AdOverlay.h"
#include "platform/AdPrivacyConsent.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace fps {

enum class SecondaryShowResult { Failed, Skipped, Finished };

class SecondaryAdListener {
public:
    virtual ~SecondaryAdListener() = default;
    virtual void onAdReady(const std::string& placement) = 0;
    virtual void onAdStarted(const std::string& placement) = 0;
    virtual void onAdFinished(const std::string& placement, SecondaryShowResult result) = 0;
    virtual void onAdError(const std::string& message) = 0;
};

class SecondaryAdNetwork : public AdPrivacyConsent {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kName = "secondary";

    SecondaryAdNetwork(const Time& clock, Log& log, AdOverlay& overlay, AdStandInTuning tuning, std::uint64_t seed,
                       std::vector<std::string> rewardedPlacements);
    ~SecondaryAdNetwork() override;

    void addListener(std::shared_ptr<SecondaryAdListener> listener);
    /// Starts loading every placement; a second call does nothing.
    void initialize(const std::string& gameId, bool testMode);
    bool initialized() const { return !gameId_.empty(); }
    const std::string& gameId() const { return gameId_; }
    bool isReady() const { return isReady(kDefaultPlacement); }
    bool isReady(const std::string& placement) const;
    void show() { show(kDefaultPlacement); }
    void show(const std::string& placement);

    void setMetaData(const std::string& category, const std::string& key, const std::string& value) override;
    /// "category.key" → value, as set so far.
    std::map<std::string, std::string> metaData() const;
    int shows() const { return shows_; }
    size_t pendingEvents() const { return worker_.pending(); }
    bool settled() const { return worker_.settled(); }

    void onFrame(World& world, float dt) override;
    double now() const { return clock_.realtimeSinceStartup; }

private:
    struct Placement {
        bool rewarded = false;
        double due = 0.0;  ///< of the last load's answer; main thread only
        std::atomic<bool> ready{false};
        /// Set on the worker after a failed load; the main thread then asks again.
        std::atomic<bool> retry{false};
    };
    void load(const std::string& name, Placement& p);
    /// An event due after the shortest latency (a start, a finish).
    void raiseSoon(std::function<void()> event);
    template <class F> void tell(F call);
    double minLatency() const { return AdEventWorker::minLatency(clock_); }

    const Time& clock_;
    Log& log_;
    AdOverlay& overlay_;
    AdStandInTuning tuning_;
    std::mt19937_64 random_;
    std::string gameId_;
    int shows_ = 0;
    std::map<std::string, std::unique_ptr<Placement>> placements_;
    mutable std::mutex mutex_;  // listeners and metadata
    std::vector<std::shared_ptr<SecondaryAdListener>> listeners_;
    std::map<std::string, std::string> metaData_;
    AdEventWorker worker_;  // last: stops first
};

}  // namespace fps
