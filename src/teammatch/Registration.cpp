// Every component and record class of this folder, known by name before the first scene is read;
// the team match's rules inside the kits' and the mission's steps are subscribed per world, by
// installRules.
#include "teammatch/Registration.h"

#include <memory>
#include <vector>

#include "platform/EngineService.h"
#include "platform/HookList.h"
#include "platform/World.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/KillGuiHandler.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/PlayerInfo.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDMPlayersHandlerScript.h"
#include "teammatch/TDMTimeHandlerScript.h"
#include "teammatch/TDMVictoryDefeatScript.h"
#include "teammatch/TDM_EnemyController.h"
#include "teammatch/TeamKillCredit.h"

namespace fps::teammatch {

void registerComponents() {
    PlayerInfo::staticRecord();
    TDMPlayersHandlerScript::staticClass();
    DTMManagerScript::staticClass();
    TDMGamePlayHnadlerScript::staticClass();
    PlayerCompanionHandlerScript::staticClass();
    TDM_EnemyController::staticClass();
    TDMPlayerSpawnHandler::staticClass();
    KillGuiHandler::staticClass();
    TDMKillCalcScipt::staticClass();
    TDMTimeHandlerScript::staticClass();
    TDMVictoryDefeatScript::staticClass();
}

namespace {

/// The team match's subscriptions in one world: they go with the world, and being there says the
/// world has them.
class TeamMatchRules : public EngineService {
public:
    std::vector<HookConnection> connections;
};

}  // namespace

void installRules(World& world) {
    if (world.service<TeamMatchRules>()) return;
    std::vector<HookConnection>& keep = world.addService(std::make_unique<TeamMatchRules>()).connections;
    TeamKillCredit::install(world, keep);
}

}  // namespace fps::teammatch
