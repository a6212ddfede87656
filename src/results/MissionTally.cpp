/*
 * Reads the mission's counters and clock text without changing them, turns the counters into
 * coins, and updates labels and scene objects for the calling screen. The tally has to be read
 * first, because the reward is worked out from it.
 */
#include "results/MissionTally.h"

#include "foundation/MMStats.h"
#include "mission/GameManagerScript.h"
#include "mission/TimeCalculatorScript.h"
#include "platform/World.h"

namespace fps::results {

MissionTally readTally(const Component& screen) {
    const GameManagerScript* director = GameManagerScript::Instance.get();
    if (!director) {
        screen.logError(screen.describe() + ": no live GameManagerScript; the mission's kills and headshots read 0");
        return {};
    }
    return {director->totalKilledEnemies, director->totalHeadshot};
}

int missionReward(const MissionTally& tally, int killMultiplier, int headshotMultiplier) {
    // Each count is widened before multiplying, so a large product cannot overflow int before
    // coinSum limits the total; 10 kills at 400 and 3 headshots at 600 pay 4000 + 1800 = 5800.
    return MMStats::coinSum(std::int64_t(tally.kills) * killMultiplier, std::int64_t(tally.headshots) * headshotMultiplier);
}

bool missionTime(World& world, std::string& out) {
    const TimeCalculatorScript* clock = world.findLive<TimeCalculatorScript>();
    // The clock sits in the HUD group that a dying player hides before the failed screen comes up:
    // a hidden clock still holds the mission's time.
    if (!clock) {
        std::vector<TimeCalculatorScript*> hidden;
        for (SceneObject* root : world.roots()) {
            if (root->destroyed()) continue;
            root->getComponentsInChildren<TimeCalculatorScript>(hidden, true);
            // The first root holding a clock ends the search, so root order decides between
            // several.
            if (!hidden.empty()) break;
        }
        if (!hidden.empty()) clock = hidden.front();
    }
    // On false, out stays untouched and the callers leave their label's text as it was.
    if (!clock || !clock->timerText) return false;
    out = clock->timerText->text;
    return true;
}

void showNumber(const Ref<Label>& label, int value) {
    if (label) label->text = std::to_string(value);
}

void deactivateAll(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->setActive(false);
}

}  // namespace fps::results
