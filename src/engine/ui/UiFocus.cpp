/*
 * Works out which buttons the key focus can reach and in what order, and moves, reads, presses or
 * clears that focus, which is held in UiService's keyFocus. Canvases are walked in draw order into
 * a list of surfaces from back to front, and a button is left out when a later surface that does
 * not belong to it covers its centre. The remaining buttons are read in rows, top to bottom and
 * left to right. The order is rebuilt for each query, so focus follows what is on screen at that
 * moment.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiService.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

// Looks past disabled components, so a disabled one does not hide an enabled one of the same type
// on the object.
template <class T> T* enabledOn(SceneObject& obj) {
    for (T* c : obj.getComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

/// A picture a pointer would hit, and the button (if any) it belongs to.
struct Surface {
    ScreenRect rect;
    // Null when no enabled button owns the picture; such a picture can cover any button behind it.
    Button* owner = nullptr;
};

// Climbs from the object itself to the nearest enabled button. The root canvas is the last object
// looked at, so a button above it never owns the picture.
Button* ownerOf(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->parent()) {
        if (Button* b = enabledOn<Button>(*o)) return b;
        if (Canvas* c = o->getComponent<Canvas>(); c && Canvas::rootOf(*o) == c) break;
    }
    return nullptr;
}

// Adds a parent before its children, matching front-to-back tests by index. An inactive object
// ends the walk for its whole subtree.
void collect(SceneObject& obj, float w, float h, std::vector<Surface>& surfaces, std::vector<std::pair<Button*, size_t>>& buttons) {
    if (!obj.activeInHierarchy()) return;
    Button* button = enabledOn<Button>(obj);
    ScreenRect r = UiLayout::screenRect(obj, w, h);
    // Records the index the button's surface is about to get; the next line always adds a surface
    // for a button, so the index stays valid.
    if (button) buttons.emplace_back(button, surfaces.size());
    if (button || enabledOn<Image>(obj) || enabledOn<RawImage>(obj)) surfaces.push_back({r, ownerOf(obj)});
    for (SceneObject* child : obj.children()) collect(*child, w, h, surfaces, buttons);
}

float centreX(const ScreenRect& r) { return r.x + r.width * 0.5f; }
float centreY(const ScreenRect& r) { return r.y + r.height * 0.5f; }

}  // namespace

std::vector<Button*> UiFocus::order(World& world, float w, float h) {
    std::vector<Surface> surfaces;
    std::vector<std::pair<Button*, size_t>> buttons;
    for (Canvas* canvas : Canvas::inDrawOrder(world))
        if (!canvas->worldSpace) collect(canvas->gameObject(), w, h, surfaces, buttons);

    struct Entry {
        Button* button;
        ScreenRect rect;
    };
    std::vector<Entry> reachable;
    for (auto [button, at] : buttons) {
        if (!button->usable()) continue;
        const ScreenRect& r = surfaces[at].rect;
        if (r.width <= 0 || r.height <= 0) continue;
        float cx = centreX(r), cy = centreY(r);
        bool covered = false;
        // Only surfaces added later can be in front. The button's own icon has it as owner and
        // does not cover it, and only the centre is tested, so a partly hidden button can stay
        // reachable.
        for (size_t i = at + 1; i < surfaces.size() && !covered; ++i)
            covered = surfaces[i].owner != button && surfaces[i].rect.contains(cx, cy);
        if (!covered) reachable.push_back({button, r});
    }
    std::stable_sort(reachable.begin(), reachable.end(), [](const Entry& a, const Entry& b) { return centreY(a.rect) < centreY(b.rect); });
    // Rows: neighbours whose centres are close in height, each row read from the left.
    for (size_t start = 0; start < reachable.size();) {
        // Each centre is compared with the one before it, not with the row's first. If the
        // tolerance were 10, heights 100, 108 and 116 would form one row. Starting at start + 1
        // gives each row at least one button, so the loop advances.
        size_t end = start + 1;
        while (end < reachable.size() && centreY(reachable[end].rect) - centreY(reachable[end - 1].rect) <= kRowTolerance) ++end;
        std::stable_sort(reachable.begin() + std::ptrdiff_t(start), reachable.begin() + std::ptrdiff_t(end),
                         [](const Entry& a, const Entry& b) { return centreX(a.rect) < centreX(b.rect); });
        start = end;
    }
    std::vector<Button*> out;
    for (const Entry& e : reachable) out.push_back(e.button);
    return out;
}

// Not a pure query: a focused button that is no longer reachable loses the focus for good, and
// does not regain it by reappearing.
Button* UiFocus::focused(World& world) {
    auto* ui = world.service<UiService>();
    if (!ui) return nullptr;
    auto* b = dynamic_cast<Button*>(ui->keyFocus.get());
    if (!b) return nullptr;
    std::vector<Button*> all = order(world, ui->screenWidth(), ui->screenHeight());
    if (std::find(all.begin(), all.end(), b) == all.end()) {
        ui->keyFocus = nullptr;  // hidden, disabled or covered by a screen in front
        return nullptr;
    }
    return b;
}

Button* UiFocus::move(World& world, int step) {
    auto* ui = world.service<UiService>();
    if (!ui) return nullptr;
    std::vector<Button*> all = order(world, ui->screenWidth(), ui->screenHeight());
    // Returning here also keeps the modulo below from dividing by zero.
    if (all.empty()) {
        ui->keyFocus = nullptr;
        return nullptr;
    }
    auto it = std::find(all.begin(), all.end(), dynamic_cast<Button*>(ui->keyFocus.get()));
    long n = long(all.size());
    // Without a current place, a forward step starts at the first button and a backward one at the
    // last. Otherwise the step wraps; adding n corrects the negative remainder C++ gives: from 0
    // with step -1 and n = 4, (-1 + 4) % 4 is 3.
    long at = it == all.end() ? (step >= 0 ? 0 : n - 1) : ((long(it - all.begin()) + step) % n + n) % n;
    ui->keyFocus = all[size_t(at)];
    return all[size_t(at)];
}

bool UiFocus::press(World& world) {
    // Going through focused() means a button hidden or covered since it got the focus is not
    // pressed.
    Button* b = focused(world);
    if (!b) return false;
    std::string why;
    return b->scriptClick(why);
}

void UiFocus::clear(World& world) {
    if (auto* ui = world.service<UiService>()) ui->keyFocus = nullptr;
}

}  // namespace fps
