#include "engine/ui/Button.h"

namespace fps {

FPS_DEFINE_COMPONENT(Button)

// Data keys: interactable (true), onClick (list of bindings), normalColor (white),
// pressedColor ([0.78, 0.78, 0.78, 1]), disabledColor ([0.78, 0.78, 0.78, 0.5]); `pressed` is state.
void Button::reflect(ClassBuilder<Button>& c) {
    reflectSelectable(c);
    c.property<std::vector<std::string>>("onClick", &Button::onClickSpecs, &Button::setOnClickSpecs)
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

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

}  // namespace fps
