/*
 * Reads one network's tuning from the settings under the given prefix, passing the struct's
 * defaults along with limits of 0 to 600 seconds or, for the fill rate, 0 to 1.
 */
#include "kits/ads/AdStandInTuning.h"

#include "platform/Settings.h"

namespace fps {

AdStandInTuning AdStandInTuning::fromSettings(const Settings& s, const std::string& prefix) {
    AdStandInTuning t;
    t.latencySeconds = s.number(prefix + ".latencySeconds", t.latencySeconds, 0.0, 600.0);
    t.fillRate = s.number(prefix + ".fillRate", t.fillRate, 0.0, 1.0);
    t.adSeconds = s.number(prefix + ".adSeconds", t.adSeconds, 0.0, 600.0);
    t.rewardedSeconds = s.number(prefix + ".rewardedSeconds", t.rewardedSeconds, 0.0, 600.0);
    return t;
}

}  // namespace fps
