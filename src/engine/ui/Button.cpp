/*
 * Runs the bound lists for clicks and holds, and picks the tint. The script calls check first,
 * then go through the same click(), press() and release() as direct callers, with `pressed`
 * linking a press to its release.
 */
#include "engine/ui/Button.h"

namespace fps {

FPS_DEFINE_COMPONENT(Button)

// Data keys: interactable (true), onClick, onPress, onRelease (lists of bindings), normalColor (white),
// pressedColor ([0.78, 0.78, 0.78, 1]), disabledColor ([0.78, 0.78, 0.78, 0.5]); `pressed` is state.
void Button::reflect(ClassBuilder<Button>& c) {
    reflectSelectable(c);
    c.property<std::vector<std::string>>("onClick", &Button::onClickSpecs, &Button::setOnClickSpecs)
        .property<std::vector<std::string>>("onPress", &Button::onPressSpecs, &Button::setOnPressSpecs)
        .property<std::vector<std::string>>("onRelease", &Button::onReleaseSpecs, &Button::setOnReleaseSpecs)
        .field("pressed", &Button::pressed)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

void Button::click() { onClick.invoke(*this); }

bool Button::scriptClick(std::string& why) {
    if (!usable(why)) return false;
    click();
    return true;
}

void Button::press() {
    pressed = true;
    onPress.invoke(*this);
}

void Button::release() {
    if (!pressed) return;
    // Cleared before the bindings run, so a binding that calls release() again stops at the check
    // above.
    pressed = false;
    onRelease.invoke(*this);
}

bool Button::scriptPress(std::string& why) {
    if (!usable(why)) return false;
    press();
    return true;
}

bool Button::scriptRelease(std::string& why) {
    // Tests `pressed` rather than usable(), so a button disabled while held can still be let go.
    if (!pressed) {
        why = "it is not held";
        return false;
    }
    release();
    return true;
}

Color Button::tint() const {
    // Disabled wins over held.
    if (!interactable) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

}  // namespace fps
