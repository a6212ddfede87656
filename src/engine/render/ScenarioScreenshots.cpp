/*
 * Returns a closure that renders the world, reads the pixels back and writes them to a file. Each
 * call picks its route afresh: the lent window while both file-level pointers are set, otherwise
 * the hidden surface the closure holds. Copies of one hook share that surface, which lives until
 * the last copy is gone. The world is captured by reference, so it must outlive the hook.
 */
#include "engine/render/ScenarioScreenshots.h"

#include <memory>

#include "engine/render/FrameRenderer.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenImage.h"
#include "platform/World.h"

namespace fps {

namespace {

// Borrowed pointers: whoever attaches them has to detach before destroying either object, or the
// next screenshot would follow a dangling pointer.
GameWindow* g_window = nullptr;
FrameRenderer* g_windowRenderer = nullptr;

// The hidden surface, opened lazily: a headless run that never takes a screenshot never touches GL.
struct OffscreenSurface {
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::string failure;  ///< set once opening failed; later screenshots fail the same way at once

    // Destroy GL objects while their context is still alive.
    ~OffscreenSurface() {
        // Another window's context may be current by now, and the deletes below act on whichever
        // context is current.
        if (window) window->makeCurrent();
        target.reset();
        renderer.reset();
    }

    // Once a window is open, later calls return early and ignore their size arguments; the hook
    // always passes the same size, so the target still fits.
    bool open(int width, int height, std::string& why) {
        if (!failure.empty()) {
            why = failure;
            return false;
        }
        if (window) return true;
        WindowSettings s;
        s.width = width;
        s.height = height;
        s.hidden = true;
        s.vsync = false;
        s.offscreen = WindowSettings::Offscreen::Prefer;
        window = GameWindow::open(s, why);
        if (window) {
            renderer = std::make_unique<FrameRenderer>();
            target = std::make_unique<RenderTarget>();
            if (!renderer->init(why)) window.reset();
            else if (!target->resize(width, height)) {
                why = "the driver refused a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
                window.reset();
            }
        }
        if (!window) {
            renderer.reset();
            target.reset();
            failure = why;
            return false;
        }
        return true;
    }
};

}  // namespace

void ScenarioScreenshots::attachWindow(GameWindow* window, FrameRenderer* renderer) {
    g_window = window;
    g_windowRenderer = renderer;
}

void ScenarioScreenshots::detachWindow() {
    g_window = nullptr;
    g_windowRenderer = nullptr;
}

ScenarioScreenshots::Hook ScenarioScreenshots::hook(World& world, int width, int height) {
    auto surface = std::make_shared<OffscreenSurface>();
    return [&world, surface, width, height](const std::string& path, std::string& why) {
        ScreenImage image;
        if (g_window && g_windowRenderer) {
            // Drawn into the back buffer and read before any swap; the next frame draws over it.
            g_window->makeCurrent();
            int w = 0, h = 0;
            g_window->drawableSize(w, h);
            RenderTarget::bindDefault();
            g_windowRenderer->render(world, w, h);
            image = ScreenImage::readFramebuffer(w, h);
        } else {
            if (!surface->open(width, height, why)) return false;
            surface->window->makeCurrent();
            surface->target->bind();
            // The target has to stay bound from the draw until the read, because readFramebuffer
            // takes its pixels from the current binding.
            surface->renderer->render(world, width, height);
            image = ScreenImage::readFramebuffer(width, height);
            RenderTarget::bindDefault();
        }
        return image.writePng(path, why);
    };
}

}  // namespace fps
