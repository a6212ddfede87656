/*
 * Draws a frame by gathering the world's draw list, drawing it, then drawing the interface with
 * the same list at hand.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/render/InterfaceRenderer.h"

namespace fps {

FrameRenderer::FrameRenderer() : interface_(std::make_unique<InterfaceRenderer>()) {}
// Defined here because unique_ptr needs the complete InterfaceRenderer to delete it.
FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::init(std::string& error) {
    if (!world_.init(error)) return false;
    return interface_->init(error);
}

void FrameRenderer::render(World& world, int width, int height) {
    // Also keeps the aspect ratio from dividing by zero.
    if (width <= 0 || height <= 0) return;  // minimised
    list_.gather(world, float(width) / float(height));
    world_.draw(list_, width, height);
    interface_->draw(world, width, height, &list_);
}

}  // namespace fps
