/*
 * Starts SDL video, opens a window with an OpenGL 3.3 core context and releases all of it again.
 * open works in a fixed order: the video driver, the context attributes, the window, the context,
 * the version check, then vsync. Each failure leaves a reason in error and returns null, and the
 * GameWindow destructor cleans up whatever was made up to that point.
 */
#include "engine/render/GameWindow.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

namespace fps {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplayServer() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// SDL reads the driver from the environment; the hint only decides when the user did not.
bool startVideo(WindowSettings::Offscreen policy, std::string& error) {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    bool userChose = env && *env;
    // A driver named in the environment beats the policy, so the offscreen attempt is made only
    // when the user named none.
    bool offscreenFirst = !userChose && (policy == WindowSettings::Offscreen::Prefer ||
                                         (policy == WindowSettings::Offscreen::WithoutDisplay && !hasDisplayServer()));
    if (offscreenFirst) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // SDL falls back to an invisible driver by itself; a player's window must not vanish silently.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // Any driver will do if the user chose it or the policy allows offscreen drawing; under
        // Never, an invisible one is turned down.
        if (userChose || policy != WindowSettings::Offscreen::Never || (driver != "offscreen" && driver != "dummy"))
            return true;
        // No GameWindow exists yet to release the subsystem, so the successful start is undone
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, "
                "or set SDL_VIDEODRIVER=offscreen to draw without one";
        return false;
    }
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    if (!userChose && !hasDisplayServer()) error += " (no display: run with --headless, or set SDL_VIDEODRIVER=offscreen)";
    return false;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowSettings& s, std::string& error) {
    if (!startVideo(s.offscreen, error)) return nullptr;
    // Created only once video has started, because its destructor quits the video subsystem and
    // each quit must match one start.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->hidden_ = s.hidden;

    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // A hidden window ignores the resizable and fullscreen settings, which keeps its requested
    // size.
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.resizable && !s.hidden) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen && !s.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor releases the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // epoxy reports major times 10 plus minor, so 33 is 3.3 and a driver with 32 is reported as
    // "3.2". The query needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    // Adaptive vsync first, then plain; a driver without either simply runs unthrottled.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

// The context goes before its window, and the window before the subsystem. Either pointer may be
// null when open gave up halfway.
GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GameWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GameWindow::swap() { SDL_GL_SwapWindow(window_); }

std::string GameWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace fps
