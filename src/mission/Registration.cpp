// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "mission/Registration.h"

#include "mission/AutoDisabler.h"
#include "mission/CrossHairHandler.h"
#include "mission/GameManagerScript.h"
#include "mission/Headbobber.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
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
    AutoDisabler::staticClass();
    playercontroller::staticClass();
    Headbobber::staticClass();
    CrossHairHandler::staticClass();
    PlayerDyingHandlerScript::staticClass();
    UIManagerScript::staticClass();
    TimeManagerScript::staticClass();
    TimeCalculatorScript::staticClass();
    UIManagerScript::installCrosshairHook();
}

}  // namespace fps::mission
