#pragma once
// The game's rule at every AI soldier's damage, run inside the AI kit's damage step: the health bar
// comes up, a soldier at 0 health dies once, and its kill is counted once for the mission (totals,
// counter, saved career kills, the weapon pick-up) and, in a team match, for the killer's team.
#include <vector>

#include "platform/EngineService.h"
#include "platform/HookList.h"

namespace fps {

class AiHealth;
class World;

/// The team match's additions to one world's kill accounting; subscribers run in the order they
/// subscribed.
class KillAccountingHooks : public EngineService {
public:
    /// The world's set, made by the first call.
    static KillAccountingHooks& of(World& world);

    /// A soldier's kill in a team match (mode 1), once per soldier, after its killer's member counter:
    /// the team match announces it (kill feed, team total, the player's points).
    HookList<AiHealth&> onTeamKill;
};

class KillAccounting {
public:
    /// Subscribes the rule to the world's AI damage hook; `keep` holds the subscription.
    static void install(World& world, std::vector<HookConnection>& keep);
    /// The rule itself, for one Damage of one soldier.
    static void onDamaged(AiHealth& soldier, float damage);
    /// The world's hooks (made on first use).
    static KillAccountingHooks& hooks(World& world) { return KillAccountingHooks::of(world); }
};

}  // namespace fps
