#pragma once
// One player's line at the leaderboard provider, and what a board tells the provider about its own
// player so the answer includes that player's record.
#include <string>
#include <vector>

namespace fps {

struct LeaderboardEntry {
    int playerID = 0;
    std::string playerName;
    int playerFlagID = 0;
    int playerKills = 0;
    int playerHeadshots = 0;

    bool operator==(const LeaderboardEntry&) const = default;
};

struct LeaderboardQuery {
    LeaderboardEntry own;
    /// Flag ids of the made-up players are drawn from 0 to flagCount - 1.
    int flagCount = 16;
};

struct LeaderboardAnswer {
    bool ok = false;
    std::vector<LeaderboardEntry> entries;  ///< in the provider's order, the asker's own among them
};

}  // namespace fps
