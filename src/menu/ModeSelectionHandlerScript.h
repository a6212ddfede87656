#pragma once
// The mode screen: marks the chosen mode and writes it into MMStats. Every visit starts on mode 1.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ModeSelectionHandlerScript : public Component {
    FPS_COMPONENT(ModeSelectionHandlerScript)
public:
    /// One selection mark per mode: 0 solo, 1 team match, 2 free for all.
    std::vector<Ref<SceneObject>> modeIsSelected;

    void onActivated() override;
    void OnModeSelectWithID(int modeID);
};

}  // namespace fps
