#pragma once
// What the interface renderer and the interface input share: the widgets the last frame drew where
// a pointer can hit them (back to front), and the interaction in progress (a held button, a drag,
// the focused input field, an open dropdown list).
#include <vector>

#include "engine/ui/ScreenRect.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace fps {

struct InterfaceHit {
    ScreenRect rect;             ///< window pixels, top-left origin, already clipped
    Ref<SceneObject> object;     ///< the object whose graphic was hit
    Ref<Component> handler;      ///< the nearest widget on it or above it that takes pointer input
    float canvasScale = 1.0f;    ///< pixels per canvas unit there
};

/// A row of the open dropdown's list.
struct DropdownRow {
    ScreenRect rect;
    int index = 0;
};

struct InterfaceState {
    std::vector<InterfaceHit> hits;
    std::vector<DropdownRow> dropdownRows;
    Ref<Component> pressed;       ///< the button held down
    Ref<Component> dragging;      ///< the slider or scroll view being dragged
    Ref<Component> focused;       ///< the input field taking the keyboard
    Ref<Component> openDropdown;  ///< the dropdown whose list shows
    Ref<Component> hovered;       ///< the widget under the free pointer
    Vec2 pointer{-1, -1};         ///< last pointer position in window pixels (top-left origin)

    /// The topmost hit under a point, or null.
    const InterfaceHit* topmostAt(Vec2 p) const {
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            if (it->rect.contains(p.x, p.y)) return &*it;
        return nullptr;
    }
};

}  // namespace fps
