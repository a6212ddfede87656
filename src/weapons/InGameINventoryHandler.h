#pragma once
// The buttons of the in-match inventory panel as the HUD and the shop switch them. The first
// opening after the shop has closed (isOnce set by the shop) leaves the buttons as they are; later
// openings start with them off. A closed panel goes back to resetPos.
#include <vector>

#include "engine/ui/Button.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class InGameINventoryHandler : public Component {
    FPS_COMPONENT(InGameINventoryHandler)
public:
    Ref<SceneObject> resetPos;
    bool isOnce = false;
    std::vector<Ref<Button>> btns;

    void EnableScreen();
    void DisableScreen();
    void SetButtonStats(bool toSet);
    void SetIsOnce(bool toSet);

    void onDeactivated() override;
};

}  // namespace fps
