#pragma once
// The game's rule at every AI soldier's damage, run inside the AI kit's damage step: the health bar
// comes up, a soldier at 0 health dies once, and its kill is counted once for the mission (totals,
// counter, saved career kills, the weapon pick-up) and, in a team match, for the killer's team.
#include <functional>
#include <vector>

#include "platform/HookList.h"

namespace fps {

class AiHealth;
class World;

class KillAccounting {
public:
    /// Subscribes the rule to the world's AI damage hook; `keep` holds the subscription.
    static void install(World& world, std::vector<HookConnection>& keep);
    /// The rule itself, for one Damage of one soldier.
    static void onDamaged(AiHealth& soldier, float damage);
    /// The team match's announcement of a kill (kill feed, team total, the player's points); set by
    /// the team-match subsystem and skipped while unset.
    static std::function<void(AiHealth&)>& teamKillAnnouncer();
};

}  // namespace fps
