// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "weapons/Registration.h"

#include "weapons/WeaponSelectionHandler.h"

namespace fps::weapons {

void registerComponents() { WeaponSelectionHandler::staticClass(); }

}  // namespace fps::weapons
