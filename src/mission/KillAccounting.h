#pragma once
// The game's rule at every AI soldier's damage, run inside the AI kit's damage step: the health bar
// comes up, a soldier at 0 health dies once, and its kill is counted once for the mission (totals,
// counter, saved career kills, the weapon pick-up) and, in a team match, for the killer's team.
#include <functional>

namespace fps {

class AiHealth;

class KillAccounting {
public:
    /// Puts the rule into the AI kit's damage hook (once, at start-up).
    static void install();
    /// The rule itself, for one Damage of one soldier.
    static void onDamaged(AiHealth& soldier, float damage);
    /// The team match's announcement of a kill (kill feed, team total, the player's points); set by
    /// the team-match subsystem and skipped while unset.
    static std::function<void(AiHealth&)>& teamKillAnnouncer();
};

}  // namespace fps
