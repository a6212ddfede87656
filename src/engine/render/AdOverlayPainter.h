#pragma once
// Draws the ad overlay over the finished frame: banners in their slots, and a full-screen ad as a
// game's ad break looks: a dark panel, the network's name, a stand-in picture, the countdown
// ("Ad closes in N s") and the close button, dim until it may be pressed.
struct ImDrawList;

namespace fps {

class AdOverlay;
class UiFonts;

class AdOverlayPainter {
public:
    /// `now`: the engine's real-time clock (a banner shows from its answer's due time).
    static void draw(ImDrawList& list, const UiFonts& fonts, const AdOverlay& overlay, double now, float width,
                     float height);
};

}  // namespace fps
