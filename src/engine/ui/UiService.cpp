/*
 * Stores the window size that canvases scale to; a 0×0 window is kept as 1×1, so a ratio of the
 * sides still has a nonzero divisor.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "platform/World.h"

namespace fps {

void UiService::setScreenSize(float width, float height) {
    width_ = std::max(width, 1.0f);
    height_ = std::max(height, 1.0f);
}

void UiService::screenSizeOf(const World& world, float& width, float& height) {
    if (const UiService* s = world.service<UiService>()) {
        width = s->screenWidth();
        height = s->screenHeight();
    } else {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
}

}  // namespace fps
