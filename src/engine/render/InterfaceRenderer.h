#pragma once
// Draws every active Canvas and its widgets with Dear ImGui draw lists and DejaVu Sans, scaled from
// the 1280×720 reference layout to the framebuffer.
#include <string>
#include <vector>

struct ImGuiContext;
struct ImFont;

namespace fps {

class World;

class InterfaceRenderer {
public:
    InterfaceRenderer() = default;
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    /// Creates the ImGui context, font atlas and GL objects in the current context.
    bool init(std::string& error);
    /// Draws the canvases over whatever is in the bound framebuffer.
    void draw(World& world, int width, int height);

    /// The loaded font closest above this pixel size, and the scale to reach the size exactly.
    ImFont* fontFor(float pixelSize) const;

private:
    ImGuiContext* context_ = nullptr;
    bool backendReady_ = false;
    std::vector<std::pair<float, ImFont*>> fonts_;  ///< by pixel size, ascending
};

}  // namespace fps
