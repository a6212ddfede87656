#pragma once
// A button: clicking it calls its onClick bindings in order. The window sets `pressed` while the
// pointer holds it down; tint() is the colour its picture is multiplied by for the current state.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiBindingList.h"
#include "platform/Math.h"

namespace fps {

class Button : public Selectable {
    FPS_COMPONENT(Button)
public:
    UiBindingList onClick{"onClick"};
    bool pressed = false;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Calls the click bindings whatever the button's state (code that clicks on purpose).
    void click();
    /// A player's click: refused (with the reason) unless the button is usable.
    bool scriptClick(std::string& why) override;
    Color tint() const;

private:
    std::vector<std::string> onClickSpecs() const { return onClick.specs(); }
    void setOnClickSpecs(std::vector<std::string> specs) { onClick.setSpecs(*this, specs); }
};

}  // namespace fps
