#pragma once
// The victory cut-scene's rig: when it comes to life it hands the camera one of its framing sets,
// drawn at random, before the camera's first frame.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "results/dance/CameraSmoothTransitionScript.h"

namespace fps {

class PlayerDanceManagerScript : public Component {
    FPS_COMPONENT(PlayerDanceManagerScript)
public:
    std::vector<Ref<SceneObject>> viewHolder;
    Ref<CameraSmoothTransitionScript> cameraHandler;

    void onCreated() override;
};

}  // namespace fps
