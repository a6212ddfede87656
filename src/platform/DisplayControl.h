#pragma once
// What the settings screens may change about the window: its mode and size, vsync and a frame cap.
// The windowed run provides one (WindowDisplay); a headless run has none, so the settings are
// stored and read back there but change nothing on screen.
#include <vector>

#include "platform/EngineService.h"

namespace fps {

enum class WindowMode { Windowed = 0, Borderless = 1, Fullscreen = 2 };

struct DisplayMode {
    int width = 0;
    int height = 0;
    bool operator==(const DisplayMode&) const = default;
};

class DisplayControl : public EngineService {
public:
    /// The sizes the window's display offers, largest first, each once.
    virtual std::vector<DisplayMode> modes() const = 0;
    /// The window's size now, in window units.
    virtual DisplayMode currentSize() const = 0;
    virtual void setWindowMode(WindowMode mode) = 0;
    /// The window's size when windowed, the display's mode when full screen.
    virtual void setWindowSize(int width, int height) = 0;
    virtual void setVSync(bool on) = 0;
    /// Frames per second at most; 0 for no cap.
    virtual void setFrameCap(int framesPerSecond) = 0;
};

}  // namespace fps
