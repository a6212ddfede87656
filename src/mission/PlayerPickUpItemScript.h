#pragma once
// A hold-to-pick objective on its zone object: while the player stands in the zone a hold button
// and its bar show; holding fills the bar in scaled time, faster the longer it is held (each frame
// of holding adds one more filling routine); a full bar takes the item, shows the HUD icon and a
// popup, and marks level 6 as a kill-base level. Leaving the zone or letting go empties the bar.
// The desktop "PickUp" key holds the button as the pointer would.
#include <string>

#include "engine/ui/Image.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PlayerPickUpItemScript : public Component {
    FPS_COMPONENT(PlayerPickUpItemScript)
public:
    static constexpr float kFillStep = 0.001f;
    static constexpr double kStepSeconds = 0.15;
    static constexpr int kKillBaseLevel = 6;

    Ref<SceneObject> objToPick;
    bool isComplete = false;
    bool isPress = false;
    bool isTap = false;
    Ref<Image> filler;
    Ref<SceneObject> btnPressButton;
    Ref<SceneObject> effect;
    Ref<SceneObject> bombIcon;
    std::string messageOnPickup;

    void onFrame() override;
    void onZoneEnter(SceneObject& other) override;
    void onZoneExit(SceneObject& other) override;

    void OnButtonDown();
    void OnButtonUp();
    TimedRoutine ManagingProgressBar();

    /// Whether the player is in the zone now.
    bool playerInside() const { return inside_ > 0; }

private:
    void setBar(bool shown);
    void takeItem();

    int inside_ = 0;  ///< the player's colliders in the zone
    bool keyHeld_ = false;
};

}  // namespace fps
