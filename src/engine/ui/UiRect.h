#pragma once
// Where a widget object sits inside its parent's rectangle, in canvas units with y up:
//   anchors (fractions 0..1 of the parent), a pivot (fraction of its own rectangle), a size added to
//   the anchors' span (so anchors 0..1 with size 0 fill the parent), and the anchored position,
//   which is the object's local position (x, y): moving the object moves the widget, and the
//   object's scale scales the widget (and its children) about the pivot.
// An object with no UiRect fills its parent. In files every pair is a list: "anchorMin": [0, 1].
#include <string>
#include <vector>

#include "engine/ui/UiBox.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class UiRect : public Component {
    FPS_COMPONENT(UiRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(const Vec2& p);

    /// This rectangle inside a parent rectangle, before the object's scale.
    UiBox placeIn(const UiBox& parent) const;
    /// The same arithmetic for any settings (an object without a UiRect uses the fill settings).
    static UiBox place(const UiBox& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position);

private:
    std::vector<float> anchorMinList() const { return {anchorMin.x, anchorMin.y}; }
    std::vector<float> anchorMaxList() const { return {anchorMax.x, anchorMax.y}; }
    std::vector<float> pivotList() const { return {pivot.x, pivot.y}; }
    std::vector<float> sizeList() const { return {size.x, size.y}; }
    std::vector<float> positionList() const;
    void setAnchorMinList(std::vector<float> v) { readPair("anchorMin", v, anchorMin); }
    void setAnchorMaxList(std::vector<float> v) { readPair("anchorMax", v, anchorMax); }
    void setPivotList(std::vector<float> v) { readPair("pivot", v, pivot); }
    void setSizeList(std::vector<float> v) { readPair("size", v, size); }
    void setPositionList(std::vector<float> v);
    /// Takes [x, y]; anything else is a reported error and keeps the old value.
    bool readPair(const char* field, const std::vector<float>& v, Vec2& out);
};

}  // namespace fps
