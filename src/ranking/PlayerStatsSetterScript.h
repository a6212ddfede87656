#pragma once
// One row of a leaderboard: place, name, flag and count, with the badge and decoration of places
// 1 to 3.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PlayerStatsSetterScript : public Component {
    FPS_COMPONENT(PlayerStatsSetterScript)
public:
    Ref<Label> playerIDText;
    Ref<Label> playerNameText;
    Ref<Image> playerFlagImage;
    Ref<Label> playerKillText;
    std::vector<Ref<SceneObject>> icons;
    std::vector<Ref<SceneObject>> flairs;

    /// A null flag shows no flag.
    void SetPlayerData(int playerID, const std::string& playerName, SpriteRef playerFlagSprite, int playerKills);
};

}  // namespace fps
