#pragma once
// Where the networks' worker threads leave what they deliver for the ad manager, which takes it on
// the main thread in its next frame. Shared by reference with the callbacks, so a callback that
// arrives after the manager is gone finds a closed inbox and drops its event.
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
    AdEventKind kind;
    int adId = 0;  ///< which first-network ad object it is about
    SecondaryShowResult result = SecondaryShowResult::Failed;
    std::string text;  ///< placement or error message
    std::shared_ptr<PrimaryNativeAd> nativeAd;
};

class AdEventInbox {
public:
    /// Any thread.
    void push(AdEvent event);
    /// Main thread: swaps what arrived into out (cleared first); cheap when nothing came.
    void take(std::vector<AdEvent>& out);
    bool empty() const { return !waiting_.load(std::memory_order_acquire); }
    void close();

private:
    std::mutex mutex_;
    std::vector<AdEvent> events_;
    std::atomic<bool> waiting_{false};
    bool closed_ = false;
};

}  // namespace fps
