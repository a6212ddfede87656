#pragma once
// The health-kit button of the mission HUD: the mission's kits (the saved stock at creation), the
// counter label, the radial cool-down filler and the full-health message. A kit heals the player
// in a few quick real-time steps whose size and limit depend on the mode. The desktop "HealthKit"
// key clicks the button as the pointer would.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "mission/playercontroller.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class HealthKitHandlerScript : public Component {
    FPS_COMPONENT(HealthKitHandlerScript)
public:
    static constexpr const char* kSavedKey = "haveHealthKit";
    static constexpr int kHealSteps = 5;

    int healthKitCounter = 5;
    Ref<Button> btnHealthKit;
    Ref<Image> filler;
    Ref<Label> healthKitCounterTM;
    Ref<SceneObject> healthFullMessage;
    Ref<playercontroller> playerHandler;
    Ref<MMStats> statsHolder;
    float amountToAdd = 0.0f;

    void onCreated() override;
    void onFrame() override;

    void OnHealthKitClick();
    TimedRoutine HealthKitProgression();
    TimedRoutine HealthAddOn();
};

}  // namespace fps
