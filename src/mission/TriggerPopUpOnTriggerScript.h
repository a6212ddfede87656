#pragma once
// A zone that, the first time the player walks in, shows a popup and switches objects on and off.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TriggerPopUpOnTriggerScript : public Component {
    FPS_COMPONENT(TriggerPopUpOnTriggerScript)
public:
    bool isOnce = false;
    std::string message;
    std::vector<Ref<SceneObject>> objToEnable;
    std::vector<Ref<SceneObject>> objToDisable;

    void onZoneEnter(SceneObject& other) override;
};

}  // namespace fps
