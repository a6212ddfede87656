#pragma once
// The second ad network's stand-in: a default interstitial-video placement and named placements
// (the rewarded one), each kept loaded by the network itself, and the privacy metadata. Listener
// callbacks arrive on the network's worker thread.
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

    SecondaryAdNetwork(Log& log, AdOverlay& overlay, AdStandInTuning tuning, std::uint64_t seed,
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

private:
    struct Placement {
        bool rewarded = false;
        std::atomic<bool> ready{false};
        /// Set on the worker after a failed load; the main thread then asks again.
        std::atomic<bool> retry{false};
    };
    void load(const std::string& name, Placement& p);
    template <class F> void tell(F call);

    Log& log_;
    AdOverlay& overlay_;
    AdStandInTuning tuning_;
    std::mt19937_64 random_;
    double now_ = 0.0;
    std::string gameId_;
    int shows_ = 0;
    std::map<std::string, std::unique_ptr<Placement>> placements_;
    mutable std::mutex mutex_;  // listeners and metadata
    std::vector<std::shared_ptr<SecondaryAdListener>> listeners_;
    std::map<std::string, std::string> metaData_;
    AdEventWorker worker_;  // last: stops first
};

}  // namespace fps
