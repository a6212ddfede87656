#pragma once
// The player's saved standing as the leaderboards show it: name, flag, career counts and the ranks
// last found. Read from the store once per board build: a build walks every delivered record, and
// nothing but the build itself changes these values while it runs.
#include <string>

namespace fps {

class ProgressStore;

namespace ranking {

struct OwnStanding {
    std::string name;  ///< "PlayerName"
    int flagID = 0;    ///< "SelectedFlagID"
    int kills = 0;     ///< "PlayerKills"
    int headshots = 0; ///< "PlayerHeadshots"
    int killRank = 0;  ///< "PlayerKillRank"
    int headshotRank = 0;  ///< "PlayerHeadshotRank"

    static OwnStanding saved(ProgressStore& store);
    /// A record is the player's own when both its name and its flag are the saved ones.
    bool owns(const std::string& playerName, int playerFlagID) const {
        return playerFlagID == flagID && playerName == name;
    }
};

}  // namespace ranking
}  // namespace fps
