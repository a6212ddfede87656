#pragma once
// The privacy gate: reveals the game once the policy is agreed, and tells the second ad network.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PrivacyPolicy : public Component {
    FPS_COMPONENT(PrivacyPolicy)
public:
    /// The content revealed once the policy is agreed.
    Ref<SceneObject> Game;
    /// The privacy-policy document when the settings have none ("links.privacyPolicy").
    std::string privacyPolicyUrl;

    void onFirstFrame() override;
    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();
};

}  // namespace fps
