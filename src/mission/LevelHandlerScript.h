#pragma once
// One on each level object: at the level's first frame it places the player, switches the level's
// objects and releases its enemies after a delay; when the level is cleared it can switch objects on.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class LevelHandlerScript : public Component {
    FPS_COMPONENT(LevelHandlerScript)
public:
    bool isControllerDisable = false;
    Ref<SceneObject> fpsPlayerPos;
    bool isEnableOnClear = false;
    std::vector<Ref<SceneObject>> objToEnableOnAllKills;
    std::vector<Ref<SceneObject>> objDisableOnStart;
    std::vector<Ref<SceneObject>> objEnableOnStart;
    bool isOnce = false;
    float enemiesDelay = 4.0f;

    void onFirstFrame() override;
    /// The rewards of a cleared level open after the frame's hits (see LevelPlacemenetManager).
    void onAfterFrame() override;

    void EnablingEnablingEnemy();
};

}  // namespace fps
