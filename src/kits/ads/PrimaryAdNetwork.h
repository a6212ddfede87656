#pragma once
// The first ad network's stand-in: interstitials, rewarded videos, banners and native ads. Every
// load is answered after a latency around the configured one and filled at the configured rate,
// both drawn on the main thread when the request is made; events arrive on the network's worker
// thread, stamped with their due time on the engine's real-time clock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "kits/ads/AdEventWorker.h"
#include "kits/ads/AdStandInTuning.h"
#include "kits/ads/PrimaryAds.h"
#include "platform/EngineService.h"
#include "platform/Time.h"

namespace fps {

enum class PrimaryAdSize { Banner, SmartBanner };
enum class PrimaryAdKind { Interstitial, Banner, Rewarded, Native };

class PrimaryAdNetwork : public EngineService {
public:
    /// clock: the world's time, whose real-time clock the network's events are due on.
    PrimaryAdNetwork(const Time& clock, AdOverlay& overlay, AdStandInTuning tuning, std::uint64_t seed);
    ~PrimaryAdNetwork() override;

    /// Initialises the SDK; the completion is raised on the worker.
    void initialize(std::function<void()> onComplete);
    bool initialized() const { return now() >= initDue_ && initialized_.load(); }

    std::shared_ptr<PrimaryFullScreenAd> createInterstitial(const std::string& unitId);
    std::shared_ptr<PrimaryFullScreenAd> createRewardedAd(const std::string& unitId);
    /// A banner for a unit, a size and a position, loaded at once; a filled one shows itself.
    std::shared_ptr<AdBannerSlot> loadBanner(const std::string& unitId, PrimaryAdSize size, AdScreenPosition position);
    std::shared_ptr<PrimaryNativeLoader> createNativeLoader(const std::string& unitId);

    /// The network's published test unit of a kind.
    static std::string testUnitId(PrimaryAdKind kind);
    static constexpr const char* kName = "primary";

    const AdStandInTuning& tuning() const { return tuning_; }
    AdOverlay& overlay() { return overlay_; }
    /// Loads asked of the network so far, and of them the ones for this unit (tests and scripts).
    int loadCount() const { return loads_; }
    int loadCount(const std::string& unitId) const;
    const std::vector<std::string>& loadedUnits() const { return loadedUnits_; }
    size_t pendingEvents() const { return worker_.pending(); }
    bool settled() const { return worker_.settled(); }

    /// The engine's real-time clock now.
    double now() const;
    void onFrame(World& world, float dt) override;

private:
    friend class PrimaryFullScreenAd;
    friend class PrimaryNativeLoader;
    /// Main thread: draws whether this load is filled and when it is answered, and posts the answer;
    /// returns the answer's due time.
    double answerLoad(const std::string& unitId, std::function<void(bool filled)> answer);
    /// An event due after the shortest latency (a close, a reward).
    void raiseSoon(std::function<void()> event);
    double drawLatency();
    double minLatency() const { return AdEventWorker::minLatency(clock_); }
    std::shared_ptr<const Sprite> nativeIcon();

    const Time& clock_;
    AdOverlay& overlay_;
    AdStandInTuning tuning_;
    std::mt19937_64 random_;
    double initDue_ = 0.0;
    int loads_ = 0;
    std::vector<std::string> loadedUnits_;
    std::atomic<bool> initialized_{false};
    std::shared_ptr<const Sprite> icon_;
    // Last: the worker stops first, so no event outlives what it touches.
    AdEventWorker worker_;
};

}  // namespace fps
