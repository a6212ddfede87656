#pragma once
// A label naming keys from the player's bindings: its format holds "{Action}" where the action's
// key goes ("{Reload} reload" shows "R reload", or "F reload" once Reload is on F). The text follows
// every rebinding. An unknown action is logged once and shown as written.
#include <string>

#include "foundation/SavedSetting.h"
#include "platform/Component.h"

namespace fps {

class KeyHintLabel : public Component {
    FPS_COMPONENT(KeyHintLabel)
public:
    std::string format;

    void onActivated() override;
    void onFrame() override;
    /// The format with each "{Action}" replaced by its key.
    std::string text() const;

private:
    void refresh();
    int shownRevision_ = -1;
    std::string shownLanguage_;  ///< the words around the keys follow the language too
    mutable LogOnce logged_;
};

}  // namespace fps
