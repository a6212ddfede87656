#pragma once
// Rearranges the weapon screen at the tutorial's first step: only the next button is offered, and
// pressing it moves the tutorial on to the training environment.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMWeaponSelectionTutorialHandler : public Component {
    FPS_COMPONENT(MMWeaponSelectionTutorialHandler)
public:
    Ref<SceneObject> btnNext;
    Ref<SceneObject> btnBack;

    void onActivated() override;
    void ChangeSceneIDFOrTutorial();
};

}  // namespace fps
