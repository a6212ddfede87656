/*
 * Turns SDL mouse and keyboard events into actions on the widgets that the last drawn frame
 * recorded in the shared InterfaceState. handle converts window coordinates to framebuffer pixels
 * and passes them to the press, move, release, wheel or key step. A press stores what it holds in
 * pressed, dragging, focused or openDropdown, and later events act on those fields. The renderer
 * reads the same state back for hover, focus and the open list, so setViewport has to match the
 * size being drawn. The pause functions at the end use no pointer and search the world by object
 * name.
 */
#include "engine/render/InterfaceInput.h"

#include <algorithm>

#include "engine/render/InterfaceRenderer.h"
#include "engine/render/InterfaceState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "platform/ScriptInput.h"
#include "platform/World.h"

namespace fps {

namespace {

// Searches depth first, parent before children. An inactive object ends the search of its whole
// branch, so a name inside a hidden menu is not found.
SceneObject* findActiveNamed(SceneObject& obj, const std::string& name) {
    if (!obj.activeInHierarchy()) return nullptr;
    if (obj.name() == name) return &obj;
    for (SceneObject* c : obj.children())
        if (SceneObject* f = findActiveNamed(*c, name)) return f;
    return nullptr;
}

ScrollView* scrollViewAbove(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->parent())
        for (ScrollView* sv : o->getComponents<ScrollView>())
            if (sv->isActiveAndEnabled()) return sv;
    return nullptr;
}

// Null counts as not usable. A component that is not a Selectable goes through the static check
// instead.
bool usable(const Component* c) {
    std::string why;
    if (auto* s = dynamic_cast<const Selectable*>(c)) return s->usable(why);
    return c && Selectable::usable(*c, true, why);
}

}  // namespace

InterfaceInput::InterfaceInput(InterfaceRenderer& renderer) : state_(renderer.state()) {}

void InterfaceInput::setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    drawableW_ = std::max(drawableWidth, 1);
    drawableH_ = std::max(drawableHeight, 1);
}

// With a 1280 wide window on a 2560 wide framebuffer, window x 640 becomes pixel 1280. The origin
// stays top-left, as in the recorded hit rectangles.
Vec2 InterfaceInput::toPixels(int windowX, int windowY) const {
    return {float(windowX) * float(drawableW_) / float(windowW_), float(windowY) * float(drawableH_) / float(windowH_)};
}

bool InterfaceInput::typing() const {
    auto* field = dynamic_cast<InputField*>(state_.focused.get());
    return field && usable(field);
}

bool InterfaceInput::over(Vec2 p) const { return state_.topmostAt(p) != nullptr; }

void InterfaceInput::cancel() {
    if (auto* b = dynamic_cast<Button*>(state_.pressed.get())) b->release();
    state_.pressed = nullptr;
    state_.dragging = nullptr;
}

void InterfaceInput::unfocus() {
    if (auto* field = dynamic_cast<InputField*>(state_.focused.get())) field->endEdit();
    state_.focused = nullptr;
}

void InterfaceInput::dragSlider(Vec2 p) {
    auto* slider = dynamic_cast<Slider*>(state_.dragging.get());
    if (!slider || !usable(slider)) return;
    float from, to;
    InterfaceRenderer::sliderTravel(UiLayout::screenRect(slider->gameObject(), float(drawableW_), float(drawableH_)), from, to);
    // The pointer's place along the handle's travel becomes the value: with travel from 110 to
    // 290, x 200 gives 0.5. A slider of no width is skipped, as it would divide by zero.
    if (to > from) slider->setNormalizedValue((p.x - from) / (to - from));
}

bool InterfaceInput::pointerDown(Vec2 p) {
    // An open list takes the click: on a row it chooses, anywhere else it only closes.
    if (auto* d = dynamic_cast<Dropdown*>(state_.openDropdown.get())) {
        for (const DropdownRow& row : state_.dropdownRows)
            if (row.rect.contains(p.x, p.y)) {
                std::string why;
                d->scriptSlide(float(row.index), why);
                state_.openDropdown = nullptr;
                return true;
            }
        state_.openDropdown = nullptr;
        // A press on empty space or on the dropdown itself ends here, so the click that closes the
        // list does not open it again. Over another widget the press goes on below and acts on
        // that widget at once.
        const InterfaceHit* under = state_.topmostAt(p);
        if (!under || under->handler.get() == d) return true;
    }
    const InterfaceHit* hit = state_.topmostAt(p);
    Component* handler = hit ? hit->handler.get() : nullptr;
    // Has to come before the early returns below: a press on empty space or on a plain picture
    // also takes the keyboard away from the field.
    if (state_.focused && handler != state_.focused.get()) unfocus();
    if (!hit) return false;
    if (!handler || !usable(handler)) return true;  // a picture or a disabled widget: shielded
    pressAt_ = p;
    dragScale_ = hit->canvasScale;
    if (auto* b = dynamic_cast<Button*>(handler)) {
        state_.pressed = b;
        b->press();
    } else if (auto* s = dynamic_cast<Slider*>(handler)) {
        state_.dragging = s;
        dragSlider(p);
    } else if (auto* in = dynamic_cast<InputField*>(handler)) {
        state_.focused = in;
    } else if (auto* d = dynamic_cast<Dropdown*>(handler)) {
        if (!d->options.empty()) state_.openDropdown = d;
    } else if (auto* sv = dynamic_cast<ScrollView*>(handler)) {
        state_.dragging = sv;
    }
    return true;
}

bool InterfaceInput::pointerMoved(Vec2 p, Vec2 delta) {
    if (auto* b = dynamic_cast<Button*>(state_.pressed.get())) {
        // A press that travels inside a scroll view becomes a drag of the view.
        if (glm::length(p - pressAt_) > kDragThreshold)
            if (ScrollView* sv = scrollViewAbove(b->gameObject().parent())) {
                b->release();
                state_.pressed = nullptr;
                state_.dragging = sv;
                // The whole way since the press is applied at once, so the content catches up with
                // the pointer instead of lagging by the threshold distance.
                delta = p - pressAt_;
            }
    }
    // At a scale of 2, a move of 10 pixels right and 20 down scrolls by (5, -10) canvas units. The
    // lower limit on the scale guards the division.
    if (auto* sv = dynamic_cast<ScrollView*>(state_.dragging.get())) {
        // Canvas units grow upward; window pixels grow downward.
        sv->scrollBy(Vec2(delta.x, -delta.y) / std::max(dragScale_, 1e-4f));
        return true;
    }
    if (dynamic_cast<Slider*>(state_.dragging.get())) {
        dragSlider(p);
        return true;
    }
    return state_.pressed || state_.openDropdown;
}

bool InterfaceInput::pointerUp(Vec2 p) {
    // Read before the fields are cleared. A release that ends no press or drag returns false and
    // is left to the game controls.
    bool used = state_.pressed || state_.dragging;
    if (auto* b = dynamic_cast<Button*>(state_.pressed.get())) {
        b->release();
        // A click is a release over the same button that took the press.
        const InterfaceHit* hit = state_.topmostAt(p);
        std::string why;
        if (hit && hit->handler.get() == b) b->scriptClick(why);
    }
    state_.pressed = nullptr;
    state_.dragging = nullptr;
    return used;
}

bool InterfaceInput::wheel(Vec2 p, float dx, float dy) {
    const InterfaceHit* hit = state_.topmostAt(p);
    if (!hit) return false;
    ScrollView* sv = scrollViewAbove(hit->object.get());
    if (!sv) return true;
    Vec2 move(dx, -dy);
    // A view that only scrolls across takes the wheel's up and down as well.
    if (!sv->vertical && sv->horizontal && dx == 0) move = Vec2(-dy, 0);
    // One notch up (dy 1) gives (0, -40) canvas units, or (-40, 0) in a view that only scrolls
    // across. The step is already in canvas units, so no pixel scale is applied.
    sv->scrollBy(move * kWheelStep);
    return true;
}

bool InterfaceInput::key(const SDL_KeyboardEvent& k) {
    auto* field = dynamic_cast<InputField*>(state_.focused.get());
    if (!field || !usable(field)) {
        // A field that vanished or was disabled lets go of the keyboard here, and the key is free
        // for an open list or the game.
        state_.focused = nullptr;
        if (state_.openDropdown && k.type == SDL_KEYDOWN && k.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            state_.openDropdown = nullptr;
            return true;
        }
        return false;
    }
    if (k.type == SDL_KEYDOWN) {
        // Typed characters are not read from key codes here; they come as SDL_TEXTINPUT events in
        // handle, which follow the keyboard layout.
        switch (k.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE: field->deleteBackward(); break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_TAB: unfocus(); break;
            default: break;
        }
    }
    return true;  // every key belongs to the field while it has the keyboard
}

bool InterfaceInput::handle(World&, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return state_.topmostAt(toPixels(e.button.x, e.button.y)) != nullptr;
            state_.pointer = toPixels(e.button.x, e.button.y);
            return pointerDown(state_.pointer);
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            state_.pointer = toPixels(e.button.x, e.button.y);
            return pointerUp(state_.pointer);
        case SDL_MOUSEMOTION: {
            Vec2 p = toPixels(e.motion.x, e.motion.y);
            // Taken before the pointer is overwritten. Measuring from the last recorded pointer
            // keeps the move in framebuffer pixels, unlike SDL's own relative motion.
            Vec2 delta = p - state_.pointer;
            state_.pointer = p;
            {
                const InterfaceHit* under = state_.topmostAt(p);
                state_.hovered = under ? under->handler : Ref<Component>();
            }
            return pointerMoved(p, delta);
        }
        case SDL_MOUSEWHEEL:
            return wheel(state_.pointer, float(e.wheel.x), float(e.wheel.y));
        case SDL_TEXTINPUT:
            if (auto* field = dynamic_cast<InputField*>(state_.focused.get()); field && usable(field)) {
                field->insertText(e.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(e.key);
        default:
            return false;
    }
}

bool InterfaceInput::pauseButtonShown(World& world) {
    for (const char* name : kPauseButtonNames)
        for (SceneObject* root : world.roots())
            if (SceneObject* obj = findActiveNamed(*root, name))
                for (auto& c : obj->components())
                    if (auto* input = dynamic_cast<ScriptInput*>(c.get()); input && c->isActiveAndEnabled() && usable(c.get()))
                        return true;
    return false;
}

bool InterfaceInput::pressPauseButton(World& world, std::string& why) {
    for (const char* name : kPauseButtonNames)
        for (SceneObject* root : world.roots()) {
            SceneObject* obj = findActiveNamed(*root, name);
            if (!obj) continue;
            for (auto& c : obj->components())
                if (auto* input = dynamic_cast<ScriptInput*>(c.get()); input && c->isActiveAndEnabled()) {
                    std::string refused;
                    if (input->scriptClick(refused)) return true;
                    // A refusal does not end the search, since a later root or name may still take
                    // the click. When none does, the last refusal is reported.
                    why = obj->path() + ": " + refused;
                }
        }
    if (why.empty()) why = "no pause button on screen";
    return false;
}

}  // namespace fps
