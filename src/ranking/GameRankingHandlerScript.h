#pragma once
// A placeholder board: on its first frame it fills its scroll content with `count` empty numbered
// rows and scrolls to the top.
#include "engine/ui/ScrollView.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"

namespace fps {

class GameRankingHandlerScript : public Component {
    FPS_COMPONENT(GameRankingHandlerScript)
public:
    Ref<ScrollView> scrollView;
    Ref<SceneObject> scrollContent;
    TemplateRef scrollItemTemplate;
    int count = 100;

    void onFirstFrame() override;
};

}  // namespace fps
