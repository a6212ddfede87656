#pragma once
// On the dead-player object left where the player fell: silences the music, hides the solo HUD,
// and, called by the object's own animation, brings up the mission-failed screen.
#include "mission/UIManagerScript.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PlayerDyingHandlerScript : public Component {
    FPS_COMPONENT(PlayerDyingHandlerScript)
public:
    Ref<UIManagerScript> UIM;

    void onCreated() override;

    void TriggerMissionFailedScreen();
    void HideOtherUI();
};

}  // namespace fps
