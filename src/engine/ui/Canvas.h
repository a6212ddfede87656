#pragma once
// The root of a screen. Its widgets are laid out in a reference resolution (1280×720 by default)
// and scaled to the window so the whole reference area stays visible: the longer side of a window
// of another shape gains room. Canvases draw back to front by sort order.
// A world-space canvas instead floats over its object in the 3D view: its reference area is centred
// where the object's position appears through the main camera, worldWidth metres wide there, so it
// shrinks with distance (within minScale..maxScale of a 1280×720 screen canvas's scale). The window places
// it every frame; beyond maxDistance or behind the camera it is not drawn, and it never takes clicks.
// From fadeFrom on it fades out towards maxDistance.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class World;

class Canvas : public Component {
    FPS_COMPONENT(Canvas)
public:
    int sortOrder = 0;
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;
    bool worldSpace = false;
    /// World-space: metres the reference width spans at the object.
    float worldWidth = 1.0f;
    /// World-space: farther from the camera than this, the canvas is not drawn.
    float maxDistance = 40.0f;
    /// World-space: from this distance on it fades, gone at maxDistance (0: it never fades), so a
    /// far soldier's bar does not hide a nearer one.
    float fadeFrom = 0.0f;
    /// World-space: bounds of its pixels per unit, as multiples of a 1280×720 screen canvas's scale.
    float minScale = 0.35f;
    float maxScale = 1.5f;

    /// Where the window last put a world-space canvas.
    struct WorldPlacement {
        bool visible = false;
        Vec2 centre{0, 0};   ///< window pixels, top-left origin
        float scale = 1.0f;  ///< pixels per canvas unit
        float depth = 0.0f;  ///< distance along the camera's view, for drawing far to near
        float alpha = 1.0f;  ///< opacity of everything drawn on it (fadeFrom)
    };
    const WorldPlacement& worldPlacement() const { return placement_; }
    /// Set by the window each frame before it draws the canvas.
    void setWorldPlacement(const WorldPlacement& p) { placement_ = p; }

    /// Pixels per canvas unit in a window of this size.
    float scaleFactor(float screenWidth, float screenHeight) const;

    /// The canvas that lays out this object: the outermost Canvas on it or above it (stopping at the
    /// first world-space one, which floats on its own), or null.
    static Canvas* rootOf(const SceneObject& obj);
    /// Live root canvases on active objects, back to front (sort order, then creation order).
    static std::vector<Canvas*> inDrawOrder(const World& world);

private:
    WorldPlacement placement_;
};

}  // namespace fps
