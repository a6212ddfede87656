#pragma once
// Where the networks' worker threads leave what they deliver for the ad manager, which takes it on
// the main thread. An event is released only once the engine's real-time clock has reached its due
// time, in due order (the same due in request order): however early a worker raised it, a seeded
// run with a fixed frame time handles every event in the same frame. Shared by reference with the
// callbacks, so a callback that arrives after the manager is gone finds a closed inbox and drops it.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kits/ads/PrimaryAds.h"
#include "kits/ads/SecondaryAdNetwork.h"

namespace fps {

enum class AdEventKind {
    InterstitialFailedToLoad,
    InterstitialClosed,
    RewardedFailedToLoad,
    UserEarnedReward,
    RewardedClosed,
    NativeAdLoaded,
    SecondaryReady,
    SecondaryStarted,
    SecondaryFinished,
    SecondaryError,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::SecondaryError;
    int adId = 0;  ///< which first-network ad object it is about
    SecondaryShowResult result = SecondaryShowResult::Failed;
    std::string text;  ///< placement or error message
    std::shared_ptr<PrimaryNativeAd> nativeAd;
};

class AdEventInbox {
public:
    AdEventInbox();
    /// Any thread: the event as stamped by the network that raised it.
    void push(const AdEventStamp& stamp, AdEvent event);
    /// Main thread: moves the events due by `now` into out (cleared first), soonest first; cheap
    /// when nothing is due.
    void take(double now, std::vector<AdEvent>& out);
    /// Nothing is due by `now`.
    bool idle(double now) const { return earliest_.load(std::memory_order_acquire) > now; }
    void close();

private:
    struct Stamped {
        AdEventStamp stamp;
        AdEvent event;
    };
    std::mutex mutex_;
    std::vector<Stamped> events_;
    std::vector<Stamped> due_;  ///< reused by take()
    std::atomic<double> earliest_;  ///< the soonest due among events_, +inf when empty
    bool closed_ = false;
};

}  // namespace fps
