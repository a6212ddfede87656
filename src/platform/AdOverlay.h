#pragma once
// What the ad networks put on the screen: banners at their positions and at most one full-screen ad
// with its countdown and close button. The networks fill it; the window draws it and, while a
// full-screen ad is up, gives it every input and frees the mouse. The world keeps stepping.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineService.h"

namespace fps {

enum class AdScreenPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner slot: made on the main thread when a banner is requested; the network's worker marks it
/// filled when its ad arrives, and a filled banner shows itself once the engine's real-time clock
/// reaches the answer's due time (so every run shows it in the same frame).
struct AdBannerSlot {
    std::string network;
    std::string unitId;
    AdScreenPosition position = AdScreenPosition::Bottom;
    bool fullWidth = false;
    double due = 0.0;  ///< main thread only
    std::atomic<bool> filled{false};
    bool showing(double now) const { return now >= due && filled.load(std::memory_order_acquire); }
};

/// A rectangle in framebuffer pixels, top-left origin.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

/// A full-screen ad on show. onEnd(watched) runs on the main thread when it goes away: watched is
/// whether it was on screen for its whole length.
struct FullScreenAd {
    std::string network;
    std::string kind;  ///< "interstitial", "rewarded", "video"
    std::string unitId;
    double length = 5.0;
    /// Rewarded videos may be closed at any time (early counts as skipped); others only at the end.
    bool closableEarly = false;
    std::function<void(bool watched)> onEnd;
};

class AdOverlay : public EngineService {
public:
    /// endsByItself: headless runs have no close button to press, so an ad ends after its length as
    /// watched.
    explicit AdOverlay(bool endsByItself) : endsByItself_(endsByItself) {}

    void addBanner(std::shared_ptr<AdBannerSlot> slot) { banners_.push_back(std::move(slot)); }
    const std::vector<std::shared_ptr<AdBannerSlot>>& banners() const { return banners_; }
    /// Banners on screen at this time of the engine's real-time clock.
    int bannersShowing(double now) const;

    /// Where a banner goes on a screen of this size: a 320×50 unit (a full-width strip for a smart
    /// banner) scaled with the screen's height, at its position.
    static AdRect bannerRect(const AdBannerSlot& banner, float screenWidth, float screenHeight);
    /// The full-screen ad's close button (top right).
    static AdRect closeButtonRect(float screenWidth, float screenHeight);
    /// Pixels per banner unit on a screen this tall.
    static float unitScale(float screenHeight);

    /// Puts an ad on the screen; false (and nothing happens) while another one is up.
    bool show(FullScreenAd ad);
    bool showing() const { return showing_; }
    const FullScreenAd& current() const { return current_; }
    double shownFor() const { return shownFor_; }
    double secondsLeft() const;
    bool closeEnabled() const;
    /// The close button; false while it is not enabled.
    bool pressClose();
    /// Full-screen ads shown so far (tests and scripts).
    int shownCount() const { return shownCount_; }

    void onFrame(World& world, float dt) override;

private:
    void end(bool watched);

    bool endsByItself_;
    std::vector<std::shared_ptr<AdBannerSlot>> banners_;
    bool showing_ = false;
    FullScreenAd current_;
    double shownFor_ = 0.0;
    int shownCount_ = 0;
};

}  // namespace fps
