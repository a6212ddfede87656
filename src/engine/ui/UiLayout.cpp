#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiService.h"
#include "platform/SceneObject.h"

namespace fps {

namespace {

/// The object at which layout starts: the root canvas's object, or the top of the tree.
const SceneObject* layoutRoot(const SceneObject& obj) {
    if (Canvas* c = Canvas::rootOf(obj)) return &c->gameObject();
    const SceneObject* o = &obj;
    while (o->parent()) o = o->parent();
    return o;
}

const Canvas* worldCanvasOf(const SceneObject& obj) {
    const Canvas* c = Canvas::rootOf(obj);
    return c && c->worldSpace ? c : nullptr;
}

Vec2 referenceSize(const Canvas& c) {
    return {c.referenceWidth > 0 ? c.referenceWidth : 1280.0f, c.referenceHeight > 0 ? c.referenceHeight : 720.0f};
}

float scaleFor(const SceneObject& obj, float w, float h) {
    if (const Canvas* c = worldCanvasOf(obj)) return std::max(c->worldPlacement().scale, 1e-4f);
    if (Canvas* c = Canvas::rootOf(obj)) return c->scaleFactor(w, h);
    return std::max(std::min(w / UiService::kDefaultWidth, h / UiService::kDefaultHeight), 1e-4f);
}

UiLayout::Placement placeBelow(const SceneObject& obj, const SceneObject* root, Vec2 canvas) {
    UiLayout::Placement p;
    if (&obj == root || !obj.parent()) {
        // A screen-space canvas covers the window whatever its own pose.
        p.local = UiBox{0, 0, canvas.x, canvas.y};
        return p;
    }
    UiLayout::Placement parent = placeBelow(*obj.parent(), root, canvas);
    if (const UiRect* r = obj.getComponent<UiRect>()) {
        p.local = r->placeIn(parent.local);
    } else {
        const Vec3& pos = obj.localPosition();
        p.local = UiRect::place(parent.local, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {pos.x, pos.y});
    }
    const UiRect* r = obj.getComponent<UiRect>();
    Vec2 pivot = r ? r->pivot : Vec2(0.5f, 0.5f);
    Vec2 pivotAt(p.local.minX + pivot.x * p.local.width(), p.local.minY + pivot.y * p.local.height());
    Vec2 k(obj.localScale().x, obj.localScale().y);
    // Own space → parent space is a scale about the pivot: x → k·x + (1 − k)·pivot.
    p.scale = parent.scale * k;
    p.offset = parent.scale * ((Vec2(1, 1) - k) * pivotAt) + parent.offset;
    return p;
}

}  // namespace

UiBox UiLayout::Placement::drawn() const {
    Vec2 a = toCanvas({local.minX, local.minY});
    Vec2 b = toCanvas({local.maxX, local.maxY});
    return UiBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vec2 UiLayout::canvasSize(const SceneObject& obj, float screenWidth, float screenHeight) {
    // A world-space canvas keeps its reference area whatever the window.
    if (const Canvas* c = worldCanvasOf(obj)) return referenceSize(*c);
    float s = scaleFor(obj, screenWidth, screenHeight);
    return {screenWidth / s, screenHeight / s};
}

float UiLayout::canvasScale(const SceneObject& obj, float screenWidth, float screenHeight) {
    return scaleFor(obj, screenWidth, screenHeight);
}

UiLayout::Placement UiLayout::place(const SceneObject& obj, float screenWidth, float screenHeight) {
    return placeBelow(obj, layoutRoot(obj), canvasSize(obj, screenWidth, screenHeight));
}

ScreenRect UiLayout::screenRect(const SceneObject& obj, float screenWidth, float screenHeight) {
    float s = scaleFor(obj, screenWidth, screenHeight);
    UiBox b = place(obj, screenWidth, screenHeight).drawn();
    if (const Canvas* c = worldCanvasOf(obj)) {
        // Centred where the window last saw the canvas's object.
        Vec2 size = referenceSize(*c);
        Vec2 topLeft = c->worldPlacement().centre - size * (0.5f * s);
        return ScreenRect{topLeft.x + b.minX * s, topLeft.y + (size.y - b.maxY) * s, b.width() * s, b.height() * s};
    }
    // Canvas units have y up from the bottom; the window counts pixels down from the top.
    return ScreenRect{b.minX * s, screenHeight - b.maxY * s, b.width() * s, b.height() * s};
}

ScreenRect UiLayout::screenRect(const SceneObject& obj) {
    float w, h;
    UiService::screenSizeOf(obj.world(), w, h);
    return screenRect(obj, w, h);
}

}  // namespace fps
