#pragma once
// Brings gameplay content into a scene: activates `Env`, then instantiates `gameHolder`.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class GameSpwanerScript : public Component {
    FPS_COMPONENT(GameSpwanerScript)
public:
    TemplateRef gameHolder;
    Ref<SceneObject> Env;
    void onActivated() override;
};

}  // namespace fps
