#pragma once
// Draws a WorldDrawList: one vertex/index buffer per primitive kind and detail level, one streamed
// instance buffer (model matrix, normal matrix, colour) each, one instanced draw per batch and pass.
// Lit by an ambient term and up to four directional lights per vertex, and up to eight point lights
// per pixel.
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
    /// The view-model layer, over a cleared depth buffer (same program and lights as the world).
    void drawViewModel(const WorldDrawList& list);

    /// A lighting program and where its uniforms are.
    struct Lighting {
        GlProgram program;
        GLint viewProj = -1, ambient = -1, dirCount = -1, dirDirection = -1, dirRadiance = -1;
        GLint pointCount = -1, pointPosition = -1, pointRadiance = -1, pointRange = -1;
        bool build(bool pointLights, std::string& error);
    };
    Lighting sunOnly_;     ///< ambient and directional lights, per vertex
    Lighting withPoints_;  ///< the same plus point lights per pixel
    std::array<KindBuffers, WorldDrawList::kBatches> kinds_{};
};

}  // namespace fps
