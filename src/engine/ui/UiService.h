#pragma once
// The interface's view of the window: its size in pixels, which canvases scale to. Headless runs
// keep the 1280×720 reference size; the window sets the real one when it opens and on every resize.
#include "platform/Component.h"
#include "platform/EngineService.h"
#include "platform/Handle.h"

namespace fps {

class UiService : public EngineService {
public:
    static constexpr float kDefaultWidth = 1280.0f;
    static constexpr float kDefaultHeight = 720.0f;

    /// Sizes below one pixel are raised to one (a minimised window).
    void setScreenSize(float width, float height);
    float screenWidth() const { return width_; }
    float screenHeight() const { return height_; }

    /// The screen size of the world's service, or the reference size when none is installed.
    static void screenSizeOf(const World& world, float& width, float& height);

    /// The button the keyboard focus is on (UiFocus moves it); null when none.
    Ref<Component> keyFocus;

private:
    float width_ = kDefaultWidth;
    float height_ = kDefaultHeight;
};

}  // namespace fps
