// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read. The game's
// rules inside the kits' steps are installed here too, once.
#include "mission/Registration.h"

#include "mission/AutoDisabler.h"
#include "mission/CrossHairHandler.h"
#include "mission/DemolitionEnd.h"
#include "mission/EnemySpawner.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/GameManagerScript.h"
#include "mission/Headbobber.h"
#include "mission/HeadshotAccounting.h"
#include "mission/HeathBarControler.h"
#include "mission/KillAccounting.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/LookAtPlayerScript.h"
#include "mission/PlayerDyingHandlerScript.h"
#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/UIManagerScript.h"
#include "mission/playercontroller.h"

namespace fps::mission {

void registerComponents() {
    GameManagerScript::staticClass();
    LevelPlacemenetManager::staticClass();
    LevelHandlerScript::staticClass();
    EnemySpawner::staticClass();
    EnemyWrapperScript::staticClass();
    HeathBarControler::staticClass();
    LookAtPlayerScript::staticClass();
    AutoDisabler::staticClass();
    playercontroller::staticClass();
    Headbobber::staticClass();
    CrossHairHandler::staticClass();
    PlayerDyingHandlerScript::staticClass();
    UIManagerScript::staticClass();
    TimeManagerScript::staticClass();
    TimeCalculatorScript::staticClass();
    KillAccounting::install();
    HeadshotAccounting::install();
    DemolitionEnd::install();
    UIManagerScript::installCrosshairHook();
}

}  // namespace fps::mission
