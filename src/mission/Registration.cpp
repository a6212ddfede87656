// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "mission/Registration.h"

#include "mission/AutoDisabler.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"

namespace fps::mission {

void registerComponents() {
    GameManagerScript::staticClass();
    LevelPlacemenetManager::staticClass();
    LevelHandlerScript::staticClass();
    AutoDisabler::staticClass();
}

}  // namespace fps::mission
