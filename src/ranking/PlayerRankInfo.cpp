/*
 * Defines one leaderboard record and exposes its fields by name. The filling constructor goes
 * through FillInfo, so new and refilled records end up alike.
 */
#include "ranking/PlayerRankInfo.h"

namespace fps {

FPS_DEFINE_RECORD(PlayerRankInfo)

// Data keys: playerID, playerName, playerFlagID, playerKills, playerHeadshots (all 0 or empty).
void PlayerRankInfo::reflect(RecordBuilder<PlayerRankInfo>& r) {
    using R = PlayerRankInfo;
    r.field("playerID", &R::playerID)
        .field("playerName", &R::playerName)
        .field("playerFlagID", &R::playerFlagID)
        .field("playerKills", &R::playerKills)
        .field("playerHeadshots", &R::playerHeadshots);
}

PlayerRankInfo::PlayerRankInfo(int id, std::string name, int flagID, int kills, int headshots) {
    FillInfo(id, std::move(name), flagID, kills, headshots);
}

// Overwrites all five fields, so nothing of an earlier record remains; the name is moved in.
void PlayerRankInfo::FillInfo(int id, std::string name, int flagID, int kills, int headshots) {
    playerID = id;
    playerName = std::move(name);
    playerFlagID = flagID;
    playerKills = kills;
    playerHeadshots = headshots;
}

}  // namespace fps
