// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "weapons/Registration.h"

#include "weapons/ButtonKeyShortcut.h"
#include "weapons/InGAmeWeaponSelectionHandler.h"
#include "weapons/InGameINventoryHandler.h"
#include "weapons/InGameInventoryHandlerScript.h"
#include "weapons/InGameWeaponPickupScript.h"
#include "weapons/PlayerControllerWrapperScript.h"
#include "weapons/WeaponAnimHandler.h"
#include "weapons/WeaponSelectionHandler.h"

namespace fps::weapons {

void registerComponents() {
    WeaponSelectionHandler::staticClass();
    PlayerControllerWrapperScript::staticClass();
    WeaponAnimHandler::staticClass();
    InGAmeWeaponSelectionHandler::staticClass();
    InGameINventoryHandler::staticClass();
    InGameInventoryHandlerScript::staticClass();
    InGameWeaponPickupScript::staticClass();
    ButtonKeyShortcut::staticClass();
}

}  // namespace fps::weapons
