/*
 * Turns a soldier's death in a team match into a feed line, a team total and, for the player's own
 * kills, personal credit. The blast hook runs first and stores the thrower in hitBy; the kill hook
 * later reads hitBy and killByTeamID from the same soldier to work out both names and the team to
 * credit.
 */
#include "teammatch/TeamKillCredit.h"

#include "engine/physics/Collider.h"
#include "foundation/SavedSetting.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/Blast.h"
#include "mission/KillAccounting.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/KillGuiHandler.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDM_EnemyController.h"

namespace fps {

void TeamKillCredit::install(World& world, std::vector<HookConnection>& keep) {
    keep.push_back(KillAccounting::hooks(world).onTeamKill.subscribe(&TeamKillCredit::onTeamKill));
    keep.push_back(BlastHooks::of(world).onDamage.subscribe(&TeamKillCredit::onBlastDamage));
}

int TeamKillCredit::victimMemberID(AiHealth& soldier) {
    SceneObject& body = soldier.gameObject();
    if (auto* companion = body.getComponent<PlayerCompanionHandlerScript>()) return companion->companionID;
    if (auto* enemy = body.getComponent<TDM_EnemyController>()) return enemy->companionID;
    return soldier.killPerson;
}

void TeamKillCredit::onBlastDamage(Collider& part, int throwerId) {
    // The collider can sit on a body part, so the health is searched for up the parents.
    AiHealth* soldier = part.gameObject().getComponentInParent<AiHealth>();
    // A dead soldier keeps its last hitter, so a later blast can't change whose kill it was.
    if (soldier && !soldier->isDead()) soldier->hitBy = throwerId;
}

void TeamKillCredit::onTeamKill(AiHealth& soldier) {
    World& world = soldier.world();
    DTMManagerScript* manager = DTMManagerScript::Instance.get();
    if (!manager) return;  // a team match scene without its manager has nobody to credit
    // The victim is named by its own id: a soldier hit only by the player never recorded one.
    const int victim = victimMemberID(soldier);
    const int killerTeam = soldier.killByTeamID;
    // Team 0 is A and 1 is B; any other value credits nobody and shows no feed line.
    if (killerTeam != 0 && killerTeam != 1) {
        soldier.logInfo("not Assigned!");
        return;
    }
    const int victimTeam = killerTeam == 1 ? 0 : 1;
    auto name = [&](int team, int position, const char* what) {
        PlayerInfo* record = manager->recordAt(team, position, what);
        return record ? record->playerName : std::string();
    };
    // hitBy is a position in the killer's team and victim one in the other team. A missing record
    // gives an empty name, and the kill still counts.
    const std::string killer = name(killerTeam, soldier.hitBy, "the killer named by the feed");
    const std::string victimName = name(victimTeam, victim, "the victim named by the feed");
    if (auto* feed = world.findLive<KillGuiHandler>()) feed->ShowKill(killer, victimName, killerTeam);
    if (killerTeam == 1) {
        manager->DoIncrementInTeamBKills();
        return;
    }
    manager->DoIncrementInTeamAKills();
    // Team A's total also rises for companions' kills; only the player's own go on to the popup
    // and the saved count.
    if (soldier.hitBy != manager->playerMemberID()) return;
    TDMKillCalcScipt::raiseFor(world);
    addToSavedCount(world.store(), world.log(), nullptr, "PlayerKills");
}

}  // namespace fps
