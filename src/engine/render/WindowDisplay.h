#pragma once
// The display settings carried out on the SDL window: full screen or not, its size or the display
// mode, the swap interval, and the frame limiter the window loop sleeps by.
#include "platform/DisplayControl.h"

struct SDL_Window;

namespace fps {

class WindowDisplay : public DisplayControl {
public:
    /// Without vsync from the driver, frames are held to this rate unless a cap says otherwise:
    /// a loop left to spin only heats the machine.
    static constexpr int kFallbackFramesPerSecond = 120;

    explicit WindowDisplay(SDL_Window* window, bool vsyncRequested);

    std::vector<DisplayMode> modes() const override;
    DisplayMode currentSize() const override;
    void setWindowMode(WindowMode mode) override;
    void setWindowSize(int width, int height) override;
    void setVSync(bool on) override;
    void setFrameCap(int framesPerSecond) override;

    WindowMode windowMode() const;
    /// The driver swaps on the display's refresh.
    bool vsync() const { return vsyncActive_; }
    int frameCap() const { return frameCap_; }
    /// The shortest a frame may take, in milliseconds; 0 lets the frame go at once.
    double frameBudgetMs() const;

private:
    SDL_Window* window_;
    bool vsyncRequested_;
    bool vsyncActive_ = false;
    int frameCap_ = 0;
};

}  // namespace fps
