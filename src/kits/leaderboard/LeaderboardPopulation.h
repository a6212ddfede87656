#pragma once
// The made-up players of one answer: the same seed gives the same players in the same order.
#include <cstdint>
#include <vector>

#include "kits/leaderboard/LeaderboardEntry.h"

namespace fps {

/// `population` other players and the query's own record, at a seeded place among them.
std::vector<LeaderboardEntry> makeLeaderboardPopulation(std::uint64_t seed, int population, const LeaderboardQuery& query);

}  // namespace fps
