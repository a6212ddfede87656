#pragma once
// The consent dialog: asks once for agreement; a yes is remembered, a no offers it again next launch.
// Either answer opens the next scene of the build.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ConsentScript : public Component {
    FPS_COMPONENT(ConsentScript)
public:
    int nextSceneIndex = 1;
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;

    void onFirstFrame() override;
    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

private:
    Ref<SceneObject> dialog;
};

}  // namespace fps
