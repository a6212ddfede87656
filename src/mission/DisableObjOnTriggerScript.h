#pragma once
// A zone that hides its own object the first time the player walks in.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class DisableObjOnTriggerScript : public Component {
    FPS_COMPONENT(DisableObjOnTriggerScript)
public:
    bool isOnce = false;

    void onZoneEnter(SceneObject& other) override;
};

}  // namespace fps
