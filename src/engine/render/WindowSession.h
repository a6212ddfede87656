#pragma once
// Everything a windowed run needs from SDL and OpenGL, behind calls without SDL types: the window
// and its renderer, the devices mapped onto TouchInput and the interface, the mouse capture rule,
// the real-time clock. The app's WindowRunner drives it frame by frame.
#include <memory>

union SDL_Event;
#include <string>
#include <vector>

#include "engine/render/GameWindow.h"
#include "engine/render/LinkDialog.h"

namespace fps {

class World;
class FrameRenderer;
class DesktopInput;
class WindowDisplay;
class Clipboard;

class WindowSession {
public:
    /// Below this time scale the game is paused by a screen: the mouse belongs to the interface.
    static constexpr float kPausedTimeScale = 0.01f;

    explicit WindowSession(World& world);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    /// Opens the window, the renderer and the game controllers; false with a reason on failure.
    bool open(const WindowSettings& settings, std::string& error);
    /// Handles the pending events before a frame; returns false when the window was closed.
    bool pollEvents();
    /// Seconds since the previous call (the first call counts from open()).
    double takeFrameTime();
    /// Draws the world and the interface and shows them.
    void present();
    /// Draws the current world again and writes it as a PNG (read before any swap).
    bool screenshot(const std::string& path, std::string& why);
    /// Sleeps out the rest of the frame the display settings allow (a frame cap, or 1/120 s when
    /// vsync was asked for and the driver gives none).
    void throttle();

    bool mouseCaptured() const;
    /// Medians over the run so far, in milliseconds: whole frames and their draw-and-swap part.
    double medianFrameMs() const;
    double medianPresentMs() const;
    int framesPresented() const { return int(presentMs_.size()); }
    GameWindow& window() { return *window_; }
    const LinkDialog& linkDialog() const { return linkDialog_; }
    FrameRenderer& renderer() { return *renderer_; }
    /// The window's mode, size, vsync and frame cap; also the world's DisplayControl while open.
    WindowDisplay& display() { return *display_; }

private:
    void updateMouseCapture();
    /// While the link dialog is open it takes every key and pointer event; true when it took this one.
    bool linkDialogTakes(const SDL_Event& e, float toPixelsX, float toPixelsY, float width, float height);

    World& world_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<WindowDisplay> display_;
    std::unique_ptr<Clipboard> clipboard_;
    LinkDialog linkDialog_;
    bool controllersUp_ = false;
    bool offscreen_ = false;
    unsigned long long lastCounter_ = 0;
    unsigned long long frameStart_ = 0;
    std::vector<double> frameMs_;
    std::vector<double> presentMs_;
};

}  // namespace fps
