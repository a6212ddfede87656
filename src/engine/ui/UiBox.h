#pragma once
// A rectangle in canvas units (the 1280×720 reference layout), y up: where layout happens.
#include <algorithm>

namespace fps {

struct UiBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    bool operator==(const UiBox&) const = default;
};

}  // namespace fps
