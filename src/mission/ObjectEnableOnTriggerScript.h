#pragma once
// A zone that, the first time the player walks in, gives its objects the active state toSet.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ObjectEnableOnTriggerScript : public Component {
    FPS_COMPONENT(ObjectEnableOnTriggerScript)
public:
    std::vector<Ref<SceneObject>> objectToEnable;
    bool isOnce = false;
    bool toSet = true;

    void onZoneEnter(SceneObject& other) override;
};

}  // namespace fps
