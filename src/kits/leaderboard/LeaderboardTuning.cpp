/*
 * Fills the tuning from the "leaderboard." settings, passing each field's initial value as the
 * fallback along with the range's lower and upper ends.
 */
#include "kits/leaderboard/LeaderboardTuning.h"

#include "platform/Settings.h"

namespace fps {

LeaderboardTuning LeaderboardTuning::fromSettings(const Settings& s) {
    LeaderboardTuning t;
    t.latencyFrames = int(s.number("leaderboard.latencyFrames", t.latencyFrames, 0, 100000));
    t.failureRate = s.number("leaderboard.failureRate", t.failureRate, 0.0, 1.0);
    t.population = int(s.number("leaderboard.population", t.population, 0, 1000000));
    return t;
}

}  // namespace fps
