#pragma once
// Lays out widget objects: from the root Canvas down, each object's rectangle inside its parent's
// (UiRect), then each object's scale about its pivot, then the canvas scale to window pixels.
// Rotations are not applied to interface objects.
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiBox.h"
#include "platform/Math.h"

namespace fps {

class SceneObject;

class UiLayout {
public:
    /// An object's rectangle in its parent's space and the map from its own space to canvas units.
    struct Placement {
        UiBox local;           ///< the rectangle, in the parent's space, before the object's scale
        Vec2 scale{1, 1};      ///< own space → canvas units: p * scale + offset
        Vec2 offset{0, 0};
        Vec2 toCanvas(Vec2 p) const { return p * scale + offset; }
        /// The rectangle as drawn, in canvas units.
        UiBox drawn() const;
    };

    /// The size of the root canvas in canvas units for a window of this size.
    static Vec2 canvasSize(const SceneObject& obj, float screenWidth, float screenHeight);
    /// Pixels per canvas unit for this object's canvas.
    static float canvasScale(const SceneObject& obj, float screenWidth, float screenHeight);
    static Placement place(const SceneObject& obj, float screenWidth, float screenHeight);
    /// The object's drawn rectangle in window pixels (top-left origin).
    static ScreenRect screenRect(const SceneObject& obj, float screenWidth, float screenHeight);
    /// The same at the size the world's UiService holds (1280×720 without one).
    static ScreenRect screenRect(const SceneObject& obj);
};

}  // namespace fps
