/*
 * Exposes a member's record to reflection by field name and fills it, at construction or later in
 * place.
 */
#include "teammatch/PlayerInfo.h"

namespace fps {

FPS_DEFINE_RECORD(PlayerInfo)

// Data keys: playerID, playerName, playerFlagSprite (a sprite name), playerKills, playerDeaths.
void PlayerInfo::reflect(RecordBuilder<PlayerInfo>& r) {
    using R = PlayerInfo;
    r.field("playerID", &R::playerID)
        .field("playerName", &R::playerName)
        .field("playerFlagSprite", &R::playerFlagSprite)
        .field("playerKills", &R::playerKills)
        .field("playerDeaths", &R::playerDeaths);
}

// Kills and deaths keep their class default of 0.
PlayerInfo::PlayerInfo(int id, std::string name, SpriteRef flag)
    : playerID(id), playerName(std::move(name)), playerFlagSprite(std::move(flag)) {}

// Overwrites all five fields of the existing object, so every holder of the shared record sees the
// new values.
void PlayerInfo::FillInfo(int id, std::string name, SpriteRef flag, int kills, int deaths) {
    playerID = id;
    playerName = std::move(name);
    playerFlagSprite = std::move(flag);
    playerKills = kills;
    playerDeaths = deaths;
}

}  // namespace fps
