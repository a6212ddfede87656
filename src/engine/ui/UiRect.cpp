#include "engine/ui/UiRect.h"

#include <fmt/format.h>

#include "engine/ui/WidgetErrors.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(UiRect)

// Data keys, each [x, y]: anchorMin ([0.5, 0.5]), anchorMax ([0.5, 0.5]), pivot ([0.5, 0.5]),
// size ([100, 100]), anchoredPosition (the object's local position x, y).
void UiRect::reflect(ClassBuilder<UiRect>& c) {
    using Pair = std::vector<float>;
    c.property<Pair>("anchorMin", &UiRect::anchorMinList, &UiRect::setAnchorMinList)
        .property<Pair>("anchorMax", &UiRect::anchorMaxList, &UiRect::setAnchorMaxList)
        .property<Pair>("pivot", &UiRect::pivotList, &UiRect::setPivotList)
        .property<Pair>("size", &UiRect::sizeList, &UiRect::setSizeList)
        .property<Pair>("anchoredPosition", &UiRect::positionList, &UiRect::setPositionList);
}

Vec2 UiRect::anchoredPosition() const {
    const Vec3& p = gameObject().localPosition();
    return {p.x, p.y};
}

void UiRect::setAnchoredPosition(const Vec2& p) {
    Vec3 local = gameObject().localPosition();
    gameObject().setLocalPosition(Vec3(p.x, p.y, local.z));
}

std::vector<float> UiRect::positionList() const {
    Vec2 p = anchoredPosition();
    return {p.x, p.y};
}

void UiRect::setPositionList(std::vector<float> v) {
    Vec2 p = anchoredPosition();
    if (readPair("anchoredPosition", v, p)) setAnchoredPosition(p);
}

bool UiRect::readPair(const char* field, const std::vector<float>& v, Vec2& out) {
    if (v.size() != 2) {
        WidgetErrors::report(*this, field, fmt::format("expected [x, y], got {} numbers", v.size()));
        return false;
    }
    out = Vec2(v[0], v[1]);
    return true;
}

UiBox UiRect::placeIn(const UiBox& parent) const {
    return place(parent, anchorMin, anchorMax, pivot, size, anchoredPosition());
}

UiBox UiRect::place(const UiBox& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 size, Vec2 position) {
    const Vec2 parentMin(parent.minX, parent.minY);
    const Vec2 parentSize(parent.width(), parent.height());
    const Vec2 anchorLo = parentMin + aMin * parentSize;
    const Vec2 anchorHi = parentMin + aMax * parentSize;
    const Vec2 extent = (anchorHi - anchorLo) + size;
    // The anchored position is the pivot's offset from the point between the anchors that the
    // pivot picks, so a rectangle keeps its place when its anchors are moved together.
    const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + position;
    const Vec2 lo = pivotAt - pivot * extent;
    return UiBox{lo.x, lo.y, lo.x + extent.x, lo.y + extent.y};
}

}  // namespace fps
