#pragma once
// Turns a health-bar object toward the mission's player every frame.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class LookAtPlayerScript : public Component {
    FPS_COMPONENT(LookAtPlayerScript)
public:
    Ref<SceneObject> target;
    Vec3 relativePos{0, 0, 0};
    Ref<SceneObject> HB;

    void onCreated() override;
    void onFrame() override;
};

}  // namespace fps
