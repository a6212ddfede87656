/*
 * Builds a reproducible list of invented players from one seeded generator and slips the asker's
 * own record in at a random position. All draws come from that generator, so adding, removing or
 * reordering one changes every later value.
 */
#include "kits/leaderboard/LeaderboardPopulation.h"

#include <algorithm>
#include <random>
#include <string>

namespace fps {

namespace {
constexpr const char* kCallsigns[] = {"Viper", "Ghost", "Falcon", "Reaper", "Nomad", "Havoc", "Raven", "Blaze",
                                      "Cobra", "Wolf", "Titan", "Sniper", "Shadow", "Hunter", "Storm", "Ranger",
                                      "Maverick", "Bullet", "Phantom", "Saber", "Jackal", "Onyx", "Rogue", "Echo"};
}  // namespace

std::vector<LeaderboardEntry> makeLeaderboardPopulation(std::uint64_t seed, int population, const LeaderboardQuery& query) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> callsign(0, int(std::size(kCallsigns)) - 1);
    std::uniform_int_distribution<int> digits(1, 999);
    // A flagCount of 0 or 1 leaves the range 0 to 0, since the upper bound may not fall below the
    // lower.
    std::uniform_int_distribution<int> flag(0, std::max(0, query.flagCount - 1));
    std::vector<LeaderboardEntry> out;
    out.reserve(size_t(std::max(0, population)) + 1);
    for (int i = 0; i < population; ++i) {
        LeaderboardEntry e;
        e.playerID = 1000 + i;
        e.playerName = std::string(kCallsigns[callsign(random)]) + std::to_string(digits(random));
        e.playerFlagID = flag(random);
        // Few players have very many kills: a cubed uniform spreads them like a real board.
        const double u = unit(random);
        // For example, u = 0.5 gives 750 kills, and half of the players stay below that.
        e.playerKills = int(u * u * u * 6000.0);
        e.playerHeadshots = int(e.playerKills * (0.1 + 0.4 * unit(random)));
        out.push_back(std::move(e));
    }
    // The upper bound is inclusive, so the record may also land last; with no other players it is
    // the only entry.
    std::uniform_int_distribution<size_t> place(0, out.size());
    out.insert(out.begin() + std::ptrdiff_t(place(random)), query.own);
    return out;
}

}  // namespace fps
