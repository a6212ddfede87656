/*
 * Runs at most one full-screen ad at a time and works out where banners and the close button sit.
 * An ad enters through show(), gains time in onFrame() and leaves through end(), reached from
 * pressClose() or, when the overlay ends ads by itself, from onFrame(). The time shown drives both
 * the countdown and the test for whether the ad was watched.
 */
#include "platform/AdOverlay.h"

#include <algorithm>

#include "platform/World.h"

namespace fps {

bool AdOverlay::show(FullScreenAd ad) {
    if (showing_) return false;
    current_ = std::move(ad);
    shownFor_ = 0.0;
    showing_ = true;
    ++shownCount_;
    return true;
}

double AdOverlay::secondsLeft() const { return showing_ ? std::max(0.0, current_.length - shownFor_) : 0.0; }

bool AdOverlay::closeEnabled() const {
    return showing_ && (current_.closableEarly || shownFor_ >= current_.length);
}

bool AdOverlay::pressClose() {
    if (!closeEnabled()) return false;
    // An early close, possible only with closableEarly, reports false: at 3 seconds of a 5-second
    // ad the handler gets false, at 5 or later true.
    end(shownFor_ >= current_.length);
    return true;
}

void AdOverlay::end(bool watched) {
    // Cleared before the handler runs, since show() refuses while this is set and a follow-up ad
    // would be lost.
    showing_ = false;
    // The handler may show the next ad at once, so it runs on its own copy.
    auto onEnd = std::move(current_.onEnd);
    current_.onEnd = nullptr;
    if (onEnd) onEnd(watched);
}

int AdOverlay::bannersShowing(double now) const {
    int n = 0;
    for (auto& b : banners_) n += b->showing(now);
    return n;
}

// Never drops below one: a 240-pixel screen gives 1, a 960-pixel one 2, making a banner 100 high.
float AdOverlay::unitScale(float screenHeight) { return std::max(1.0f, screenHeight / 480.0f); }

AdRect AdOverlay::bannerRect(const AdBannerSlot& banner, float w, float h) {
    const float unit = unitScale(h);
    AdRect r;
    r.width = banner.fullWidth ? w : std::min(w, 320.0f * unit);
    r.height = 50.0f * unit;
    const bool left = banner.position == AdScreenPosition::TopLeft || banner.position == AdScreenPosition::BottomLeft;
    const bool right = banner.position == AdScreenPosition::TopRight || banner.position == AdScreenPosition::BottomRight;
    r.x = left ? 0.0f : right ? w - r.width : (w - r.width) * 0.5f;
    switch (banner.position) {
        case AdScreenPosition::Top:
        case AdScreenPosition::TopLeft:
        case AdScreenPosition::TopRight: r.y = 0.0f; break;
        case AdScreenPosition::Center: r.y = (h - r.height) * 0.5f; break;
        default: r.y = h - r.height; break;
    }
    return r;
}

AdRect AdOverlay::closeButtonRect(float w, float h) {
    const float unit = unitScale(h);
    const float size = 40.0f * unit;
    const float margin = 16.0f * unit;
    return AdRect{w - size - margin, margin, size, size};
}

void AdOverlay::onFrame(World& world, float /*dt*/) {
    if (!showing_) return;
    // An ad plays in real time: a paused game does not hold it up.
    shownFor_ += world.time().unscaledDeltaTime;
    if (endsByItself_ && shownFor_ >= current_.length) end(true);
}

}  // namespace fps
