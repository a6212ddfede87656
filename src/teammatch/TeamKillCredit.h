#pragma once
// How a team match credits a soldier's kill, inside the mission's kill accounting (which has
// already raised the killer's own record): the kill feed shows killer and victim by name, the
// killer's team total goes up, and a kill by the player raises his points popup and his saved
// career kills. Grenades and the bomb name their thrower as the soldier's last hitter.
#include <vector>

#include "platform/HookList.h"

namespace fps {

class AiHealth;
class Collider;
class World;

class TeamKillCredit {
public:
    /// Subscribes the rules to the world's kill and blast hooks; `keep` holds the subscriptions.
    static void install(World& world, std::vector<HookConnection>& keep);
    /// One soldier's kill (mode 1, once per soldier).
    static void onTeamKill(AiHealth& soldier);
    /// A blast about to damage a soldier's part: the thrower hit it last.
    static void onBlastDamage(Collider& part, int throwerId);
    /// The soldier's own member id: from its team marker, else what its hits recorded.
    static int victimMemberID(AiHealth& soldier);
};

}  // namespace fps
