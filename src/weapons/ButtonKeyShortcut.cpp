#include "weapons/ButtonKeyShortcut.h"

#include "engine/ui/Button.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ButtonKeyShortcut)

// Data keys: action (the input button name that clicks this object's Button).
void ButtonKeyShortcut::reflect(ClassBuilder<ButtonKeyShortcut>& c) { c.field("action", &ButtonKeyShortcut::action); }

void ButtonKeyShortcut::onFrame() {
    if (action.empty()) return;
    TouchInput* input = world().service<TouchInput>();
    if (!input || !input->getButtonDown(action)) return;
    Button* button = gameObject().getComponent<Button>();
    if (button && button->interactable && button->enabled()) button->click();
}

}  // namespace fps
