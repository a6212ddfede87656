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
    end(shownFor_ >= current_.length);
    return true;
}

void AdOverlay::end(bool watched) {
    showing_ = false;
    // The handler may show the next ad at once, so it runs on its own copy.
    auto onEnd = std::move(current_.onEnd);
    current_.onEnd = nullptr;
    if (onEnd) onEnd(watched);
}

void AdOverlay::onFrame(World& world, float /*dt*/) {
    if (!showing_) return;
    // An ad plays in real time: a paused game does not hold it up.
    shownFor_ += world.time().unscaledDeltaTime;
    if (endsByItself_ && shownFor_ >= current_.length) end(true);
}

}  // namespace fps
