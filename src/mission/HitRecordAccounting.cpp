/*
 * Stamps a hit soldier with a member id and a killer team worked out from its own team component,
 * each time the AI kit's record-hit hook fires; KillAccounting reads that team when the soldier
 * dies.
 */
#include "mission/HitRecordAccounting.h"

#include <cstdint>

#include "kits/ai/AiHealth.h"
#include "platform/LiveInstance.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

void HitRecordAccounting::install(World& world, std::vector<HookConnection>& keep) {
    keep.push_back(AiHealth::hooks(world).onRecordHit.subscribe(&HitRecordAccounting::onRecordHit));
}

void HitRecordAccounting::onRecordHit(AiHealth& victim, int /*shooterId*/) {
    SceneObject& soldier = victim.gameObject();
    int killerTeam = 0;
    Component* team = soldier.getComponent(kTeamAClass);
    if (team) {
        // A team A victim gives 1, which KillAccounting counts as a team B kill.
        killerTeam = 1;
    } else if ((team = soldier.getComponent(kTeamBClass))) {
        killerTeam = 0;
    } else {
        victim.logInfo("non Of");
        return;
    }
    Value id;
    std::int64_t member = 0;
    // Both fields are written only after the id reads as an integer, so a failed read never pairs
    // a new team with an old id.
    if (!readField(*team, kMemberIdField, id) || !id.toInt(member)) {
        victim.logError(team->describe() + ": no integer \"" + kMemberIdField +
                        "\"; the hit keeps the soldier's member id and killer team");
        return;
    }
    victim.killPerson = int(member);
    victim.killByTeamID = killerTeam;
}

}  // namespace fps
