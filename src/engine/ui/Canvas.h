#pragma once
// The root of a screen. Its widgets are laid out in a reference resolution (1280×720 by default)
// and scaled to the window so the whole reference area stays visible: the longer side of a window
// of another shape gains room. Canvases draw back to front by sort order.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class World;

class Canvas : public Component {
    FPS_COMPONENT(Canvas)
public:
    int sortOrder = 0;
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;

    /// Pixels per canvas unit in a window of this size.
    float scaleFactor(float screenWidth, float screenHeight) const;

    /// The canvas that lays out this object: the outermost Canvas on it or above it, or null.
    static Canvas* rootOf(const SceneObject& obj);
    /// Live root canvases on active objects, back to front (sort order, then creation order).
    static std::vector<Canvas*> inDrawOrder(const World& world);
};

}  // namespace fps
