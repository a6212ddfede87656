#include "kits/shine/ShineEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(ShineEffect)

// Data keys: duration (0.8 s to cross), pause (1.6 s between sweeps), bandWidth (0.25 of the
// width), slant (0.25 of the width), color ([1, 1, 1, 0.55]). Times are real seconds.
void ShineEffect::reflect(ClassBuilder<ShineEffect>& c) {
    c.field("duration", &ShineEffect::duration)
        .field("pause", &ShineEffect::pause)
        .field("bandWidth", &ShineEffect::bandWidth)
        .field("slant", &ShineEffect::slant)
        .field("color", &ShineEffect::color)
        .readOnly<float>("position", &ShineEffect::position)
        .readOnly<bool>("sweeping", &ShineEffect::sweeping);
}

bool ShineEffect::sweeping() const { return duration > 0 && clock_ < duration; }

float ShineEffect::position() const {
    float margin = bandWidth * 0.5f + std::abs(slant) * 0.5f;
    if (!sweeping()) return -1.0f - margin;
    float t = float(clock_ / duration);
    // From just off the left edge to just off the right one.
    return -margin + t * (1.0f + 2.0f * margin);
}

bool ShineEffect::highlightBand(HighlightBand& out) const {
    if (!sweeping() || bandWidth <= 0) return false;
    out.centre = position();
    out.width = bandWidth;
    out.slant = slant;
    out.color = color;
    return true;
}

void ShineEffect::onActivated() { clock_ = 0.0; }

void ShineEffect::onFrame() {
    double cycle = double(std::max(0.0f, duration)) + double(std::max(0.0f, pause));
    if (cycle <= 0) return;
    // Real time: the shine goes on while a pause screen holds the game still.
    clock_ = std::fmod(clock_ + double(time().unscaledDeltaTime), cycle);
}

}  // namespace fps
