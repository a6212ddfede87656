#pragma once
// How the stand-in behaves: frames until an answer, how often a request fails, how many other
// players it knows. Read from the settings ("leaderboard.*").
namespace fps {

class Settings;

struct LeaderboardTuning {
    int latencyFrames = 30;
    double failureRate = 0.1;
    int population = 150;

    static LeaderboardTuning fromSettings(const Settings& settings);
};

}  // namespace fps
