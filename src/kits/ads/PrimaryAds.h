#pragma once
// The first network's ad objects as the ad manager holds them. Handlers are subscribed on the main
// thread and raised on the network's worker (AdEventWorker::raising() tells when each is due). The
// loaded flag is set on the worker at any moment, but reads true only from the load's due time on.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AdOverlay.h"
#include "platform/Assets.h"
#include "platform/Handle.h"

namespace fps {

class PrimaryAdNetwork;
class SceneObject;

enum class PrimaryAdEvent { Loaded, FailedToLoad, Closed, UserEarnedReward };

/// An interstitial or a rewarded video: load once, show once.
class PrimaryFullScreenAd : public std::enable_shared_from_this<PrimaryFullScreenAd> {
public:
    PrimaryFullScreenAd(PrimaryAdNetwork& network, std::string unitId, bool rewarded);

    void subscribe(PrimaryAdEvent event, std::function<void()> handler);
    /// Loads with an empty request; answered on the worker after the network's latency.
    void load();
    /// Main thread: the load was filled and its answer is due.
    bool isLoaded() const;
    /// Puts the loaded ad on the overlay; nothing when it is not loaded or another ad is up.
    void show();
    const std::string& unitId() const { return unitId_; }
    bool rewarded() const { return rewarded_; }

    void raise(PrimaryAdEvent event);

private:
    friend class PrimaryAdNetwork;
    PrimaryAdNetwork& network_;
    std::string unitId_;
    bool rewarded_;
    std::atomic<bool> loaded_{false};
    double loadDue_ = 0.0;
    bool loadAsked_ = false;
    std::mutex handlersMutex_;
    std::vector<std::pair<PrimaryAdEvent, std::function<void()>>> handlers_;
};

/// A native ad: an icon texture and the object registered to show it.
class PrimaryNativeAd {
public:
    explicit PrimaryNativeAd(SpriteRef icon) : icon_(std::move(icon)) {}
    SpriteRef iconTexture() const { return icon_; }
    /// Main thread only.
    void registerIconView(SceneObject* view) { iconView_ = view; }
    SceneObject* iconView() const { return iconView_.get(); }

private:
    SpriteRef icon_;
    Ref<SceneObject> iconView_;
};

class PrimaryNativeLoader : public std::enable_shared_from_this<PrimaryNativeLoader> {
public:
    PrimaryNativeLoader(PrimaryAdNetwork& network, std::string unitId) : network_(network), unitId_(std::move(unitId)) {}
    void onNativeAdLoaded(std::function<void(std::shared_ptr<PrimaryNativeAd>)> handler);
    void load();
    const std::string& unitId() const { return unitId_; }

private:
    friend class PrimaryAdNetwork;
    PrimaryAdNetwork& network_;
    std::string unitId_;
    std::mutex handlerMutex_;
    std::function<void(std::shared_ptr<PrimaryNativeAd>)> handler_;
};

}  // namespace fps
