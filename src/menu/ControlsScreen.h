#pragma once
// The controls screen: one row per player action (named as the action) with its key on a button,
// and a note naming the other actions on the same key. Clicking a key button waits for the next key
// or mouse button (Esc cancels); RESET puts every action back on its default. Each change is saved
// and used at once (InputBindings); the rows follow the bindings whatever changed them.
#include <string>

#include "platform/Component.h"

namespace fps {

class ControlsScreen : public Component {
    FPS_COMPONENT(ControlsScreen)
public:
    void onActivated() override;
    void onFrame() override;
    /// Waits for the next key for this action.
    void Rebind(std::string action);
    void ResetAll();
    /// The button sounds, so the screen works wherever it is placed (the hub, the pause screen).
    void ClickSound();
    void BackSound();

private:
    void refresh();
    int shownRevision_ = -1;
    std::string shownCapture_;
};

}  // namespace fps
