#pragma once
// A popup or panel of the menu that buttons open and close (the language screen, the country
// screen, messages, hints). A first-run prompt names a saved key: the panel, active in the scene,
// closes itself at load once that key is no longer 0.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MenuPanel : public Component {
    FPS_COMPONENT(MenuPanel)
public:
    /// A saved key; when set, the panel stays open at load only while the key reads 0.
    std::string openWhileZero;

    void onCreated() override;
    void Show();
    void Hide();
    void Toggle();
};

}  // namespace fps
