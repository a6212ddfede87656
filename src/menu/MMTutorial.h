#pragma once
// How far a new player's menu tutorial has come, kept across scene loads while the tutorial runs:
// 0 the weapon screen is still ahead, 1 the menu must offer the training environment.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMTutorial : public Component {
    FPS_COMPONENT(MMTutorial)
public:
    static Ref<MMTutorial> Instance;
    int sceneID = 0;

    void onCreated() override;
    void ToSetSceneID(int toSet);
};

}  // namespace fps
