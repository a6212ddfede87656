#pragma once
// The way back from a scene that stands in for one not built yet: its BACK button opens the main
// menu, so no such scene is a dead end.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MenuReturn : public Component {
    FPS_COMPONENT(MenuReturn)
public:
    static constexpr const char* kMenuScene = "MM";

    /// Loads the main menu (at the end of the frame, as every scene change).
    void Open();
};

}  // namespace fps
