#pragma once
// On a menu panel that needs the player's attention: while it is open the objects and buttons
// behind it are out of reach, its flag images show their flags, and the demo soldier stands still.
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ToEnableOrDisableInteractionScript : public Component {
    FPS_COMPONENT(ToEnableOrDisableInteractionScript)
public:
    std::vector<Ref<SceneObject>> objToDisable;
    std::vector<Ref<Button>> btnToDisable;
    std::vector<Ref<Image>> flagImages;
    std::vector<SpriteRef> flagsSprites;
    /// The demo soldier's agent (may be empty).
    Ref<NavAgent> agent;

    /// The soldier's walking speed, given back when the panel closes.
    static constexpr float kWalkingSpeed = 7.0f;

    void ToSetAnimator();

    void onActivated() override;
    void onDeactivated() override;
};

}  // namespace fps
