#pragma once
// A moving highlight on a button image: a soft slanted band crosses the picture from left to right
// in `duration` real seconds, waits `pause` real seconds, and crosses again. Enabling the component
// starts a fresh sweep; a disabled one draws nothing.
#include "engine/ui/ImageHighlight.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ShineEffect : public Component, public ImageHighlight {
    FPS_COMPONENT(ShineEffect)
public:
    float duration = 0.8f;
    float pause = 1.6f;
    float bandWidth = 0.25f;
    float slant = 0.25f;
    Color color{1, 1, 1, 0.55f};

    /// Real seconds into the current sweep-and-pause cycle.
    double cycleTime() const { return clock_; }
    /// Where the band's centre is (fraction of the width, from −bandWidth to 1 + bandWidth), or a
    /// negative value larger than that while the effect pauses.
    float position() const;
    bool sweeping() const;

    bool highlightBand(HighlightBand& out) const override;
    void onActivated() override;
    void onFrame() override;

private:
    double clock_ = 0.0;
};

}  // namespace fps
