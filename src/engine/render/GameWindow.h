#pragma once
// The SDL window and its OpenGL 3.3 core context (through epoxy). A hidden window serves as an
// offscreen surface for screenshots; with SDL_VIDEODRIVER=offscreen SDL makes the context through
// EGL without any display server.
#include <memory>
#include <string>

struct SDL_Window;

namespace fps {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// Never shown: an offscreen surface.
    bool hidden = false;
    bool vsync = true;
    /// When to use SDL's offscreen driver if SDL_VIDEODRIVER does not choose: never (a player's
    /// window), only without a display server (screenshot runs), or first (headless surfaces).
    enum class Offscreen { Never, WithoutDisplay, Prefer };
    Offscreen offscreen = Offscreen::Never;
    std::string title = "fpsgame";
};

class GameWindow {
public:
    /// Opens the window and makes its context current; null with a reason in `error` on failure.
    static std::unique_ptr<GameWindow> open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    void makeCurrent();
    /// Size of the framebuffer in pixels (differs from the window size on high-density screens).
    void drawableSize(int& width, int& height) const;
    void swap();
    bool hidden() const { return hidden_; }
    /// Name of the SDL video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool hidden_ = false;
};

}  // namespace fps
