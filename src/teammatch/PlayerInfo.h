#pragma once
// One member of a team match: who they are and how they have fared. Plain data, held by shared
// reference, so the lobby, the match and its result screen look at the same record.
#include <string>

#include "platform/Record.h"

namespace fps {

class PlayerInfo : public Record {
    FPS_RECORD(PlayerInfo)
public:
    int playerID = 0;
    std::string playerName;
    SpriteRef playerFlagSprite;
    int playerKills = 0;
    int playerDeaths = 0;

    PlayerInfo() = default;
    PlayerInfo(int id, std::string name, SpriteRef flag);
    void FillInfo(int id, std::string name, SpriteRef flag, int kills, int deaths);
};

}  // namespace fps
