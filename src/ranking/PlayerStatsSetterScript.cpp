#include "ranking/PlayerStatsSetterScript.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerStatsSetterScript)

// Data keys: playerIDText, playerNameText, playerFlagImage, playerKillText, icons (3), flairs (3).
void PlayerStatsSetterScript::reflect(ClassBuilder<PlayerStatsSetterScript>& c) {
    using M = PlayerStatsSetterScript;
    c.field("playerIDText", &M::playerIDText)
        .field("playerNameText", &M::playerNameText)
        .field("playerFlagImage", &M::playerFlagImage)
        .field("playerKillText", &M::playerKillText)
        .field("icons", &M::icons)
        .field("flairs", &M::flairs);
}

void PlayerStatsSetterScript::SetPlayerData(int playerID, const std::string& playerName, SpriteRef playerFlagSprite,
                                            int playerKills) {
    if (playerIDText) playerIDText->text = std::to_string(playerID);
    if (playerNameText) playerNameText->text = playerName;
    if (playerFlagImage) {
        playerFlagImage->sprite = playerFlagSprite;
        // Without a sprite the image would draw a blank tile where the flag belongs.
        playerFlagImage->setEnabled(playerFlagSprite != nullptr);
    }
    if (playerKillText) playerKillText->text = std::to_string(playerKills);
}

}  // namespace fps
