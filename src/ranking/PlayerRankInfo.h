#pragma once
// One player's line on the leaderboards, as the provider delivers it. Plain data, shared by both
// boards.
#include <string>

#include "platform/Record.h"

namespace fps {

class PlayerRankInfo : public Record {
    FPS_RECORD(PlayerRankInfo)
public:
    int playerID = 0;
    std::string playerName;
    int playerFlagID = 0;
    int playerKills = 0;
    int playerHeadshots = 0;

    PlayerRankInfo() = default;
    PlayerRankInfo(int id, std::string name, int flagID, int kills, int headshots);
    void FillInfo(int id, std::string name, int flagID, int kills, int headshots);
};

}  // namespace fps
