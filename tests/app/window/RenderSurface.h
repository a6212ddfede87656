#pragma once
// A hidden GL surface for tests: one offscreen window per test binary (SDL's offscreen driver
// unless SDL_VIDEODRIVER names another, such as x11 under Xvfb), a framebuffer of a fixed size and
// a FrameRenderer, so a test draws a world and reads the pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenImage.h"
#include "support/WorldFixture.h"

namespace fps::test {

class RenderSurface {
public:
    static RenderSurface& get() {
        static RenderSurface surface;
        return surface;
    }
    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Draws the world at this size (a new renderer each time: no state leaks between tests).
    ScreenImage draw(World& world, int width, int height, FrameRenderer* renderer = nullptr) {
        window_->makeCurrent();
        if (!target_.resize(width, height)) return {};
        target_.bind();
        std::unique_ptr<FrameRenderer> own;
        if (!renderer) {
            own = std::make_unique<FrameRenderer>();
            std::string why;
            if (!own->init(why)) {
                ADD_FAILURE() << why;
                return {};
            }
            renderer = own.get();
        }
        renderer->render(world, width, height);
        ScreenImage img = ScreenImage::readFramebuffer(width, height);
        RenderTarget::bindDefault();
        return img;
    }
    std::unique_ptr<FrameRenderer> makeRenderer() {
        window_->makeCurrent();
        auto r = std::make_unique<FrameRenderer>();
        std::string why;
        if (!r->init(why)) ADD_FAILURE() << why;
        return r;
    }

private:
    RenderSurface() {
        WindowSettings s;
        s.width = 64;
        s.height = 64;
        s.hidden = true;
        s.vsync = false;
        s.offscreen = WindowSettings::Offscreen::Prefer;
        window_ = GameWindow::open(s, error_);
    }
    std::unique_ptr<GameWindow> window_;
    RenderTarget target_;
    std::string error_;
};

/// Channel distance small enough for "this colour".
inline bool near(const std::uint8_t* px, int r, int g, int b, int tolerance = 3) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

inline std::string describe(const std::uint8_t* px) {
    return "(" + std::to_string(px[0]) + ", " + std::to_string(px[1]) + ", " + std::to_string(px[2]) + ")";
}

class RenderTest : public WorldFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(RenderSurface::get().ok()) << "no GL context: " << RenderSurface::get().error();
    }
    ScreenImage draw(int width = 320, int height = 180) { return RenderSurface::get().draw(world, width, height); }
    /// Pixels matching a colour inside a region.
    static int count(const ScreenImage& img, int r, int g, int b, int tolerance = 12) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += near(img.pixel(x, y), r, g, b, tolerance);
        return n;
    }
};

}  // namespace fps::test
