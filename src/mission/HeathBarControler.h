#pragma once
// A simple health bar over a soldier that faces the player while its canvas shows.
#include "engine/ui/Image.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class AiHealth;

class HeathBarControler : public Component {
    FPS_COMPONENT(HeathBarControler)
public:
    Ref<SceneObject> healthCanvas;
    Ref<Image> healthBar;
    float maxHealth = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;

private:
    AiHealth* health() const;
};

}  // namespace fps
