#pragma once
// A button: clicking it calls its onClick bindings in order. The window sets `pressed` while the
// pointer holds it down; tint() is the colour its picture is multiplied by for the current state.
// Buttons held rather than clicked (a hold-to-fill bar) bind onPress and onRelease: the release
// runs wherever the pointer comes up, so a hold never sticks when the pointer slides off.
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
    UiBindingList onPress{"onPress"};
    UiBindingList onRelease{"onRelease"};
    bool pressed = false;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Calls the click bindings whatever the button's state (code that clicks on purpose).
    void click();
    /// A player's click: refused (with the reason) unless the button is usable.
    bool scriptClick(std::string& why) override;
    /// The pointer went down on it: sets `pressed` and calls the press bindings.
    void press();
    /// The pointer came up (anywhere) or the press was cancelled: clears `pressed` and calls the
    /// release bindings, once per press.
    void release();
    /// A script's hold: refused (with the reason) unless the button is usable.
    bool scriptPress(std::string& why);
    /// A script's let-go: refused unless the button is held.
    bool scriptRelease(std::string& why);
    Color tint() const;

private:
    std::vector<std::string> onClickSpecs() const { return onClick.specs(); }
    void setOnClickSpecs(std::vector<std::string> specs) { onClick.setSpecs(*this, specs); }
    std::vector<std::string> onPressSpecs() const { return onPress.specs(); }
    void setOnPressSpecs(std::vector<std::string> specs) { onPress.setSpecs(*this, specs); }
    std::vector<std::string> onReleaseSpecs() const { return onRelease.specs(); }
    void setOnReleaseSpecs(std::vector<std::string> specs) { onRelease.setSpecs(*this, specs); }
};

}  // namespace fps
