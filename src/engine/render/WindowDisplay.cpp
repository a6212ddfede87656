/*
 * Translates the display settings into SDL window calls and works out how long a frame must last.
 * The requested vsync and the swap interval actually in force are kept apart, because
 * frameBudgetMs() falls back to a fixed rate only when the two disagree.
 */
#include "engine/render/WindowDisplay.h"

#include <SDL.h>

#include <algorithm>

namespace fps {

WindowDisplay::WindowDisplay(SDL_Window* window, bool vsyncRequested)
    : window_(window), vsyncRequested_(vsyncRequested), vsyncActive_(SDL_GL_GetSwapInterval() != 0) {}

std::vector<DisplayMode> WindowDisplay::modes() const {
    std::vector<DisplayMode> found;
    // SDL reports a failed lookup as a negative index; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        DisplayMode size{m.w, m.h};
        // SDL lists each size once per refresh rate and pixel format.
        if (std::find(found.begin(), found.end(), size) == found.end()) found.push_back(size);
    }
    // Largest first, width before height: 1920×1200, 1920×1080, 1280×720.
    std::sort(found.begin(), found.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
    return found;
}

DisplayMode WindowDisplay::currentSize() const {
    DisplayMode size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

WindowMode WindowDisplay::windowMode() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // The desktop flag contains the plain full-screen bit, so it is compared whole and tested
    // first; otherwise borderless would be reported as Fullscreen.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return WindowMode::Borderless;
    if (flags & SDL_WINDOW_FULLSCREEN) return WindowMode::Fullscreen;
    return WindowMode::Windowed;
}

void WindowDisplay::setWindowMode(WindowMode mode) {
    Uint32 flags = 0;
    if (mode == WindowMode::Borderless) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (mode == WindowMode::Fullscreen) flags = SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, flags);
}

void WindowDisplay::setWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Full screen takes the display mode closest to the size; a window simply takes the size.
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window_, &closest);
    SDL_SetWindowSize(window_, width, height);
}

void WindowDisplay::setVSync(bool on) {
    vsyncRequested_ = on;
    // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
    // Read back rather than assumed, since the driver may refuse both requests; adaptive vsync
    // reads as -1 and counts as active.
    vsyncActive_ = SDL_GL_GetSwapInterval() != 0;
}

void WindowDisplay::setFrameCap(int framesPerSecond) { frameCap_ = std::max(0, framesPerSecond); }

// A cap wins over everything: 144 gives about 6.94 ms. Without one, vsync that was requested but
// is inactive gives 1000 / 120, about 8.33 ms, and otherwise there is no limit.
double WindowDisplay::frameBudgetMs() const {
    if (frameCap_ > 0) return 1000.0 / double(frameCap_);
    if (vsyncRequested_ && !vsyncActive_) return 1000.0 / double(kFallbackFramesPerSecond);
    return 0.0;
}

}  // namespace fps
