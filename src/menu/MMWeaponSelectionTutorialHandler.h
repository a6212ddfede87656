#pragma once
// Rearranges the weapon screen at the tutorial's first step: only the tutorial's next button is
// offered, and pressing it moves the tutorial on to the training environment.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMWeaponSelectionTutorialHandler : public Component {
    FPS_COMPONENT(MMWeaponSelectionTutorialHandler)
public:
    Ref<SceneObject> btnNext;
    Ref<SceneObject> btnBack;
    /// The screen's usual forward button (may be empty): hidden while the tutorial's `btnNext`
    /// shows, so a new recruit is led home to the training and not on to the fronts.
    Ref<SceneObject> btnPlay;

    void onActivated() override;
    void ChangeSceneIDFOrTutorial();
};

}  // namespace fps
