#pragma once
// The grenade button of the mission HUD: the mission's grenades (the saved stock at creation), the
// counter label, the cover shown while the button cannot be used and the radial cool-down filler.
// The button's click also throws (the weapon kit's GrenadeThrower on the view camera); this counts.
// The desktop "Grenade" key clicks the button as the pointer would.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class GrenadeHandlerScript : public Component {
    FPS_COMPONENT(GrenadeHandlerScript)
public:
    static constexpr const char* kSavedKey = "haveGrenades";

    int grenadeCounter = 5;
    Ref<Button> btnGrenade;
    Ref<Image> filler;
    Ref<Label> grenadeCounterTM;
    Ref<SceneObject> grenadeBlocker;

    void onCreated() override;
    void onFrame() override;

    void OnGrenadeClick();
    TimedRoutine GrenadeProgression();
};

}  // namespace fps
