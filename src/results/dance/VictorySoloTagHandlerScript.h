#pragma once
// The victory tag that drops in over the dance: its animation calls TriggerSlam() as it lands and
// TriggerMCScreen() at its end, which opens the mission-complete screen and freezes the dancer.
#include "engine/animation/AnimationController.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class VictorySoloTagHandlerScript : public Component {
    FPS_COMPONENT(VictorySoloTagHandlerScript)
public:
    Ref<SceneObject> missionCompleteScreen;
    Ref<AnimationController> playerAnimator;

    void TriggerSlam();
    void TriggerMCScreen();
};

}  // namespace fps
