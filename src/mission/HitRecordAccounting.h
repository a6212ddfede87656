#pragma once
// The game's rule when an AI soldier's bullet records its shooter on the soldier it hit (before the
// "Damage" of that bullet): the victim also notes its own member id and the killer's team, from the
// team-match component it carries. A team A companion hit means team B would score the kill; a
// team B soldier hit, team A. A soldier of neither team keeps what it had.
#include <vector>

#include "platform/HookList.h"

namespace fps {

class AiHealth;
class World;

class HitRecordAccounting {
public:
    /// Subscribes the rule to the world's AI hit-record hook; `keep` holds the subscription.
    static void install(World& world, std::vector<HookConnection>& keep);
    /// The rule itself, for one recorded hit of one soldier.
    static void onRecordHit(AiHealth& victim, int shooterId);

    /// The team components, reached by name: they belong to the team match, above the mission.
    static constexpr const char* kTeamAClass = "PlayerCompanionHandlerScript";
    static constexpr const char* kTeamBClass = "TDM_EnemyController";
    static constexpr const char* kMemberIdField = "companionID";
};

}  // namespace fps
