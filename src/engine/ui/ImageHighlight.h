#pragma once
// A band of light that the window draws across an object's image, on top of the picture and
// clipped to it. Components that want one (a kit's shine effect) implement this; the interface
// draws the band of every enabled one.
#include "platform/Math.h"

namespace fps {

/// Where the band is: all lengths are fractions of the image's width.
struct HighlightBand {
    float centre = 0.5f;  ///< band centre at mid-height, from the left edge
    float width = 0.2f;   ///< full width of the band
    float slant = 0.0f;   ///< how far the top is right of the bottom
    Color color{1, 1, 1, 0.5f};  ///< colour at the band's centre line; the edges fade out
};

class ImageHighlight {
public:
    virtual ~ImageHighlight() = default;
    /// The band to draw now, or false while there is none.
    virtual bool highlightBand(HighlightBand& out) const = 0;
};

}  // namespace fps
