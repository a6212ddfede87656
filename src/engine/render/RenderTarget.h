#pragma once
// An offscreen framebuffer (colour + depth/stencil) of a fixed size: screenshots drawn into it do not
// depend on the size, visibility or pixel ownership of any window.
#include <epoxy/gl.h>

namespace fps {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)allocates at this size in the current context; false when the driver refuses it.
    bool resize(int width, int height);
    /// Binds it for drawing and reading.
    void bind() const;
    static void bindDefault();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace fps
