#pragma once
// Draws a WorldDrawList: one vertex/index buffer per primitive kind and detail level, one streamed
// instance buffer (model matrix, normal matrix, colour) each, one instanced draw per batch and pass. Lit by an
// ambient term, up to four directional lights and up to eight point lights.
#include <array>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/WorldDrawList.h"

namespace fps {

class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// Builds the shaders and buffers in the current GL context; false with a reason on failure.
    bool init(std::string& error);
    /// Clears to the sky and draws the list into the bound framebuffer of this size.
    void draw(const WorldDrawList& list, int width, int height);

private:
    struct KindBuffers {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        size_t instanceCapacity = 0;
    };
    void drawBatch(KindBuffers& kb, const std::vector<ShapeInstance>& instances);

    GlProgram program_;
    std::array<KindBuffers, WorldDrawList::kBatches> kinds_{};
    GLint uViewProj_ = -1, uAmbient_ = -1, uDirCount_ = -1, uDirDirection_ = -1, uDirRadiance_ = -1;
    GLint uPointCount_ = -1, uPointPosition_ = -1, uPointRadiance_ = -1, uPointRange_ = -1;
};

}  // namespace fps
