#pragma once
// The zone that ends one level with a scripted scene: the player walking in (the first time only)
// switches the first-person player off and the scene's objects on and starts the character's talk;
// the talk's animation ends with TriggerMissionCompleteScreen().
#include <vector>

#include "engine/animation/AnimationController.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class Env_1Level10EndDetectorScript : public Component {
    FPS_COMPONENT(Env_1Level10EndDetectorScript)
public:
    /// Real seconds from the scene's end to the mission-complete screen.
    static constexpr float kScreenDelay = 5.0f;

    bool isOnce = false;
    Ref<AnimationController> policeChiefAnimator;
    Ref<SceneObject> effect;
    std::vector<Ref<SceneObject>> cutSceneData;
    std::vector<Ref<SceneObject>> objToEnable;
    std::vector<Ref<SceneObject>> objToDisable;

    void onZoneEnter(SceneObject& other) override;

    void TriggerMissionCompleteScreen();
};

}  // namespace fps
