#pragma once
// A widget's rectangle on the window in pixels, origin at the top left, y down: what the window draws.

namespace fps {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace fps
