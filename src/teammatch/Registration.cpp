// Every component and record class of this folder, known by name before the first scene is read.
#include "teammatch/Registration.h"

#include "teammatch/KillGuiHandler.h"
#include "teammatch/PlayerInfo.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDMPlayersHandlerScript.h"
#include "teammatch/TDMTimeHandlerScript.h"
#include "teammatch/TDMVictoryDefeatScript.h"

namespace fps::teammatch {

void registerComponents() {
    PlayerInfo::staticRecord();
    TDMPlayersHandlerScript::staticClass();
    KillGuiHandler::staticClass();
    TDMKillCalcScipt::staticClass();
    TDMTimeHandlerScript::staticClass();
    TDMVictoryDefeatScript::staticClass();
}

}  // namespace fps::teammatch
