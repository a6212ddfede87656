/*
 * Computes a screen canvas's scale, finds the canvas that lays out an object, and lists the
 * canvases to draw. The list depends on rootOf() to leave out nested canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(Canvas)

// Data keys: sortOrder (0), referenceWidth (1280), referenceHeight (720), worldSpace (false),
// worldWidth (1 m), maxDistance (40 m), minScale (0.35), maxScale (1.5).
void Canvas::reflect(ClassBuilder<Canvas>& c) {
    c.field("sortOrder", &Canvas::sortOrder)
        .field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("worldSpace", &Canvas::worldSpace)
        .field("worldWidth", &Canvas::worldWidth)
        .field("maxDistance", &Canvas::maxDistance)
        .field("fadeFrom", &Canvas::fadeFrom)
        .field("minScale", &Canvas::minScale)
        .field("maxScale", &Canvas::maxScale);
}

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
    float rw = referenceWidth > 0 ? referenceWidth : 1280.0f;
    float rh = referenceHeight > 0 ? referenceHeight : 720.0f;
    // The smaller ratio decides: a 1280×1080 window at the default reference gives min(1, 1.5) =
    // 1. The floor keeps the scale above zero for a window of no size.
    return std::max(std::min(screenWidth / rw, screenHeight / rh), 1e-4f);
}

Canvas* Canvas::rootOf(const SceneObject& obj) {
    Canvas* root = nullptr;
    // Each canvas found higher up replaces the one before, so the outermost wins.
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) {
            root = c;
            if (c->worldSpace) break;
        }
    return root;
}

std::vector<Canvas*> Canvas::inDrawOrder(const World& world) {
    std::vector<Canvas*> out;
    // A world-space canvas nested in a screen canvas is its own root, so it is listed separately.
    for (Canvas* c : world.findAllLive<Canvas>())
        if (c->enabled() && rootOf(c->gameObject()) == c) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

}  // namespace fps
