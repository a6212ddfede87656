#pragma once
// Clicks the button on its object when the named input button (a key's or pad button's action:
// "Inventory", "NextWeapon", "Shop") goes down, so desktop players reach the HUD's touch buttons.
// Only an active, usable button is clicked.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ButtonKeyShortcut : public Component {
    FPS_COMPONENT(ButtonKeyShortcut)
public:
    std::string action;

    void onFrame() override;
};

}  // namespace fps
