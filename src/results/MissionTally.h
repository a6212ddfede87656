#pragma once
// What both result screens take from the mission when they come up: its kills and headshots, the
// coins they pay, and the mission time as the clock shows it.
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace fps::results {

struct MissionTally {
    int kills = 0;
    int headshots = 0;
};

/// The director's totals; with no live director nothing was counted (a logged error on `screen`).
MissionTally readTally(const Component& screen);
/// kills x killMultiplier + headshots x headshotMultiplier, held to the range of a saved integer.
int missionReward(const MissionTally& tally, int killMultiplier, int headshotMultiplier);
/// The text of the live mission clock's label, or nothing when no clock is live.
bool missionTime(World& world, std::string& out);
void showNumber(const Ref<Label>& label, int value);
/// Switches every listed object off, in list order.
void deactivateAll(const std::vector<Ref<SceneObject>>& objects);

}  // namespace fps::results
