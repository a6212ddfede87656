/*
 * Converts between a scroll position and the place of the content object. measure lays out
 * viewport and content in canvas units, position reads the offset between them, and setPosition
 * moves the content to produce one. stored_ answers instead while the view is not alive, cannot be
 * measured or has nothing to scroll. Data values wait there until onCreated, and both scrollBy and
 * scriptSlide end in setPosition.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiService.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ScrollView)

namespace {
float lo(const UiBox& b, int axis) { return axis == 0 ? b.minX : b.minY; }
float len(const UiBox& b, int axis) { return axis == 0 ? b.width() : b.height(); }
}  // namespace

// Data keys: content (object), viewport (object; default this one), horizontal (true),
// vertical (true), horizontalNormalizedPosition (0), verticalNormalizedPosition (1).
void ScrollView::reflect(ClassBuilder<ScrollView>& c) {
    c.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .property<float>("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition,
                         &ScrollView::setHorizontalFromData)
        .property<float>("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
                         &ScrollView::setVerticalFromData);
}

ScrollView::Extent ScrollView::measure() const {
    Extent e;
    SceneObject* c = content.get();
    if (!c) return e;
    const SceneObject& view = viewport ? *viewport : gameObject();
    float w, h;
    UiService::screenSizeOf(world(), w, h);
    e.view = UiLayout::place(view, w, h).drawn();
    e.content = UiLayout::place(*c, w, h).drawn();
    if (c->parent()) {
        UiLayout::Placement parent = UiLayout::place(*c->parent(), w, h);
        e.unitsPerLocal[0] = parent.scale.x;
        e.unitsPerLocal[1] = parent.scale.y;
    }
    // A parent scale of zero would make setPosition divide by zero.
    e.ok = e.unitsPerLocal[0] != 0 && e.unitsPerLocal[1] != 0;
    return e;
}

float ScrollView::position(int axis) const {
    if (alive()) {
        Extent e = measure();
        float hidden = e.ok ? len(e.content, axis) - len(e.view, axis) : 0.0f;
        // With content 300 long starting at -50 and a view 100 long starting at 0, hidden is 200
        // and the position is 50 / 200 = 0.25.
        if (hidden > 1e-4f) return std::clamp((lo(e.view, axis) - lo(e.content, axis)) / hidden, 0.0f, 1.0f);
    }
    return stored_[axis];
}

void ScrollView::setPosition(int axis, float t) {
    if (!std::isfinite(t)) return;
    t = std::clamp(t, 0.0f, 1.0f);
    // Kept before measuring, so the value survives when there is nothing to scroll.
    stored_[axis] = t;
    Extent e = measure();
    float hidden = e.ok ? len(e.content, axis) - len(e.view, axis) : 0.0f;
    // Also covers missing content: measure then leaves ok false and hidden is 0, so content is set
    // beyond this line.
    if (hidden <= 1e-4f) return;
    // From that 0.25, asking for 0.5 needs the content to start at -100, a shift of -50 canvas
    // units. With a parent scale of 2 that is -25 in local units.
    float shift = (lo(e.view, axis) - t * hidden) - lo(e.content, axis);
    Vec3 p = content->localPosition();
    p[axis] += shift / e.unitsPerLocal[axis];
    content->setLocalPosition(p);
}

void ScrollView::fromData(int axis, float t) {
    if (alive()) {
        setPosition(axis, t);
        return;
    }
    // Applied when the view comes to life: the content's layout may not be filled in yet.
    stored_[axis] = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : stored_[axis];
    storedFromData_[axis] = true;
}

void ScrollView::onCreated() {
    // Axes without a data value are skipped, as applying the defaults would move the content from
    // where its layout puts it.
    for (int axis = 0; axis < 2; ++axis)
        if (storedFromData_[axis]) setPosition(axis, stored_[axis]);
}

void ScrollView::scrollBy(Vec2 delta) {
    Extent e = measure();
    if (!e.ok) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical) || delta[axis] == 0) continue;
        float hidden = len(e.content, axis) - len(e.view, axis);
        if (hidden <= 1e-4f) continue;
        // Content moving by +d moves the view's window over it by −d.
        float now = (lo(e.view, axis) - lo(e.content, axis)) / hidden;
        // In the same example a delta of +20 gives 0.25 - 20 / 200 = 0.15; setPosition clamps at
        // the ends.
        setPosition(axis, now - delta[axis] / hidden);
    }
}

bool ScrollView::scriptSlide(float t, std::string& why) {
    if (!Selectable::usable(*this, true, why)) return false;
    if (!vertical && !horizontal) {
        why = describe() + " scrolls neither way";
        return false;
    }
    setPosition(vertical ? 1 : 0, t);
    return true;
}

}  // namespace fps
