#pragma once
// A scrolled area: the content object moves inside the viewport (the scroll view's own object unless
// one is set). A normalised position is 0 at the left or bottom end and 1 at the right or top end,
// and is where the content actually sits, so moving the content moves the position and setting a
// position moves the content (clamped to 0..1). Along an axis where the content fits the viewport
// there is nothing to scroll: the position keeps the last value set (0 across, 1 down to start).
#include <string>

#include "engine/ui/UiBox.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/ScriptInput.h"

namespace fps {

class ScrollView : public Component, public ScriptInput {
    FPS_COMPONENT(ScrollView)
public:
    Ref<SceneObject> content;
    Ref<SceneObject> viewport;
    bool horizontal = true;
    bool vertical = true;

    float horizontalNormalizedPosition() const { return position(0); }
    float verticalNormalizedPosition() const { return position(1); }
    void setHorizontalNormalizedPosition(float t) { setPosition(0, t); }
    void setVerticalNormalizedPosition(float t) { setPosition(1, t); }
    /// A drag or the wheel: moves the content by this many canvas units, kept within its range.
    void scrollBy(Vec2 delta);

    /// A player scrolls to this position: down when the view scrolls vertically, else across.
    bool scriptSlide(float position, std::string& why) override;
    void onCreated() override;

private:
    struct Extent {
        bool ok = false;
        UiBox view, content;  ///< drawn, in canvas units
        float unitsPerLocal[2] = {1, 1};  ///< canvas units per unit of the content's local position
    };
    Extent measure() const;
    float position(int axis) const;
    void setPosition(int axis, float t);
    void setHorizontalFromData(float t) { fromData(0, t); }
    void setVerticalFromData(float t) { fromData(1, t); }
    void fromData(int axis, float t);

    float stored_[2] = {0.0f, 1.0f};
    bool storedFromData_[2] = {false, false};
};

}  // namespace fps
