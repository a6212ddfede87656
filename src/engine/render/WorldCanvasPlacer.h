#pragma once
// Puts each world-space canvas where its object appears through the main camera of the frame.
#include "engine/ui/Canvas.h"

namespace fps {

struct WorldDrawList;

class WorldCanvasPlacer {
public:
    /// Nearer than this along the view, a canvas counts as behind the camera.
    static constexpr float kNearest = 0.05f;

    /// Opacity at this distance from the camera: whole up to fadeFrom, none at maxDistance.
    static float fade(const Canvas& canvas, float distance);
    /// The placement of `canvas` over its object for a window of this size seen through `view`.
    static Canvas::WorldPlacement place(const Canvas& canvas, const WorldDrawList& view, float width, float height);
};

}  // namespace fps
