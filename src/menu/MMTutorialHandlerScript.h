#pragma once
// Rearranges the menu while the tutorial runs: first the battle button leads into the tutorial and
// the store is closed; once the weapon screen has been passed the training environment is offered.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMTutorialHandlerScript : public Component {
    FPS_COMPONENT(MMTutorialHandlerScript)
public:
    Ref<SceneObject> btnBattleTutorial;
    Ref<SceneObject> btnStore;
    Ref<SceneObject> btnOrgBattle;
    Ref<SceneObject> btnTutorialBattle;
    std::vector<Ref<SceneObject>> MMScreen;
    std::vector<Ref<SceneObject>> EnvSelectionScreen;

    void onActivated() override;
};

}  // namespace fps
