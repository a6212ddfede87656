#pragma once
// How a stand-in network behaves: how long a load takes, how often it is filled, how long its ads
// run. Read from the settings ("ads.primary.*", "ads.secondary.*").
#include <string>

namespace fps {

class Settings;

struct AdStandInTuning {
    double latencySeconds = 1.0;
    double fillRate = 0.9;
    double adSeconds = 5.0;
    double rewardedSeconds = 8.0;

    static AdStandInTuning fromSettings(const Settings& settings, const std::string& prefix);
};

}  // namespace fps
