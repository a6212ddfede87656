// Every component and record class of this folder, known by name before the first scene is read.
#include "ranking/Registration.h"

#include "ranking/GameRankingHandlerScript.h"
#include "ranking/PlayerRankInfo.h"
#include "ranking/PlayerStatsSetterScript.h"
#include "ranking/RankSystemHandler.h"

namespace fps::ranking {

void registerComponents() {
    PlayerRankInfo::staticRecord();
    PlayerStatsSetterScript::staticClass();
    RankSystemHandler::staticClass();
    GameRankingHandlerScript::staticClass();
}

}  // namespace fps::ranking
