#pragma once
// On every team A soldier (the player's companions): its member id, the name tag and flag over
// it. Its removal (the dead body going) asks the match manager for a respawn.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PlayerCompanionHandlerScript : public Component {
    FPS_COMPONENT(PlayerCompanionHandlerScript)
public:
    int companionID = 0;
    Ref<Image> companionFlag;
    Ref<Label> companionName;

    void ToSetCompanionName(std::string name);
    void ToSetCompanionFlag(SpriteRef flagSprite);
    /// Writes companionID as the id the soldier's own shots report.
    void SetCompanionID(int id);

    void onCreated() override;
    void onDestroyed() override;
};

/// Makes the soldier's hits report `id` (its AiTarget's shooter id), if it has a target.
void reportShotsAs(SceneObject& soldier, int id);

}  // namespace fps
