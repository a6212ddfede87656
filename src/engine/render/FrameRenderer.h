#pragma once
// One frame of the game picture: the 3D world from the main camera, then the canvases on top.
// Lives in one GL context; the window runner and the screenshot surface each own one.
#include <memory>
#include <string>

#include "engine/render/WorldDrawList.h"
#include "engine/render/WorldRenderer.h"

namespace fps {

class World;
class InterfaceRenderer;

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Builds shaders, meshes, fonts in the current context; false with a reason on failure.
    bool init(std::string& error);
    /// Draws the world and the interface into the bound framebuffer of this size.
    void render(World& world, int width, int height);

    const WorldDrawList& worldList() const { return list_; }
    InterfaceRenderer& interface() { return *interface_; }

private:
    WorldDrawList list_;
    WorldRenderer world_;
    std::unique_ptr<InterfaceRenderer> interface_;
};

}  // namespace fps
