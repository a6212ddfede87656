#pragma once
// The profile screen: edits the player's name (saved as typed whenever the screen is left) and the
// avatar (saved at the tap), with a picker panel beside the main panel.
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ProfileScreenHandler : public Component {
    FPS_COMPONENT(ProfileScreenHandler)
public:
    /// The name's length limit the counter shows.
    static constexpr int kNameLimit = 20;

    Ref<InputField> playerNameIF;
    Ref<Label> PlayerNameTag;
    Ref<Label> IFLengthCounter;
    Ref<SceneObject> avatarScreen;
    Ref<SceneObject> profileScreen;
    std::vector<Ref<SceneObject>> isSelectedPlayerIcon;

    void onActivated() override;
    void onDeactivated() override;

    void OnBtnPlayerIconClick(int iconID);
    void OnBtnMainPlayerIconClick();
    void OnBtnPlayerIconSureClick();
    void UpdateTextLength();
};

}  // namespace fps
