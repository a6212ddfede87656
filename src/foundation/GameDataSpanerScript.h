#pragma once
// Brings gameplay content into a scene: activates an optional environment, then instantiates the
// template loadable by the name "GamePlayData".
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class GameDataSpanerScript : public Component {
    FPS_COMPONENT(GameDataSpanerScript)
public:
    Ref<SceneObject> env;
    void onActivated() override;
};

}  // namespace fps
