#pragma once
// Keyboard focus over the interface: which buttons the arrows and Tab step through, and in which
// order. Only buttons a pointer could reach count: active, usable, on a screen canvas, and not
// covered at their centre by a picture drawn after them (a panel or a modal in front shields what
// is behind, as it does for clicks). The order is reading order: rows from the top, each row from
// the left. Works on the layout alone, so the window and headless scripts agree.
#include <vector>

#include "engine/ui/ScreenRect.h"
#include "platform/Handle.h"

namespace fps {

class World;
class Button;
class Component;

class UiFocus {
public:
    /// Centres closer than this in height are one row.
    static constexpr float kRowTolerance = 12.0f;

    /// The reachable buttons in focus order, at this screen size.
    static std::vector<Button*> order(World& world, float screenWidth, float screenHeight);
    /// The focused button, or null when it is gone, hidden or covered.
    static Button* focused(World& world);
    /// Moves the focus by `step` (+1 next, −1 previous), wrapping; the first move picks the first
    /// (or the last) button. Returns the new focus, null when nothing can take it.
    static Button* move(World& world, int step);
    /// Clicks the focused button as a player would; false when there is none.
    static bool press(World& world);
    static void clear(World& world);
};

}  // namespace fps
