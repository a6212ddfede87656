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
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/PlayerInfo.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDMPlayersHandlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace fps::teammatch {

void registerComponents() {
    PlayerInfo::staticRecord();
    TDMPlayersHandlerScript::staticClass();
    DTMManagerScript::staticClass();
    TDMGamePlayHnadlerScript::staticClass();
    PlayerCompanionHandlerScript::staticClass();
    TDM_EnemyController::staticClass();
    TDMPlayerSpawnHandler::staticClass();
}

}  // namespace fps::teammatch
