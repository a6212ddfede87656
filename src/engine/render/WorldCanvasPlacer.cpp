#include "engine/render/WorldCanvasPlacer.h"

#include <algorithm>

#include "engine/render/WorldDrawList.h"
#include "engine/ui/UiService.h"
#include "platform/SceneObject.h"

namespace fps {

float WorldCanvasPlacer::fade(const Canvas& canvas, float distance) {
    if (canvas.fadeFrom <= 0.0f || distance <= canvas.fadeFrom) return 1.0f;
    if (canvas.maxDistance <= canvas.fadeFrom) return 0.0f;
    return std::clamp((canvas.maxDistance - distance) / (canvas.maxDistance - canvas.fadeFrom), 0.0f, 1.0f);
}

Canvas::WorldPlacement WorldCanvasPlacer::place(const Canvas& canvas, const WorldDrawList& view, float width,
                                                float height) {
    Canvas::WorldPlacement p;
    if (!view.hasCamera || width <= 0 || height <= 0) return p;
    Vec3 at = canvas.gameObject().position();
    Vec4 clip = view.projection * view.view * Vec4(at, 1.0f);
    if (clip.w < kNearest) return p;  // behind the camera, or in its face
    float distance = glm::length(at - view.eye);
    if (distance > canvas.maxDistance) return p;

    p.visible = true;
    p.depth = clip.w;
    p.centre = Vec2((clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height);
    // Pixels per metre at that depth, then per canvas unit; kept readable far off and not huge close up.
    float pixelsPerMetre = view.projection[1][1] * 0.5f * height / clip.w;
    float refW = canvas.referenceWidth > 0 ? canvas.referenceWidth : 1280.0f;
    // The scale a default screen canvas has in this window (the canvas's own reference is its size).
    float screen = std::min(width / UiService::kDefaultWidth, height / UiService::kDefaultHeight);
    float lo = std::max(canvas.minScale, 0.0f) * screen, hi = std::max(canvas.maxScale, canvas.minScale) * screen;
    p.scale = std::max(std::clamp(pixelsPerMetre * std::max(canvas.worldWidth, 0.0f) / refW, lo, hi), 1e-4f);
    p.alpha = fade(canvas, distance);
    return p;
}

}  // namespace fps
