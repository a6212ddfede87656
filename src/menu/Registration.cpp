// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "menu/Registration.h"

#include "menu/CountrySelectionScreenHandler.h"
#include "menu/EnvSelectionScript.h"
#include "menu/IntegrationDailyRewards.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MMActionManagerScript.h"
#include "menu/MMEnemyHandlerScript.h"
#include "menu/MMHandler.h"
#include "menu/MMPlayerActionTriggererScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "menu/MMTutorial.h"
#include "menu/MMTutorialHandlerScript.h"
#include "menu/MMWeaponSelectionTutorialHandler.h"
#include "menu/ControlsScreen.h"
#include "menu/DisplayOptions.h"
#include "menu/MMWeaponsSoundHandler.h"
#include "menu/MenuPanel.h"
#include "menu/MenuReturn.h"
#include "menu/ModeSelectionHandlerScript.h"
#include "menu/PlayerMOvementInMMScript.h"
#include "menu/ProfileScreenHandler.h"
#include "menu/ToEnableOrDisableInteractionScript.h"
#include "menu/cashhandle.h"

namespace fps::menu {

// The calls are made only for their side effect; the returned class objects are dropped. The list
// is kept by hand: each menu header included above has one call here, so a new component of this
// folder needs both its include and its line. A component left out would be known by name only
// once something else had called its staticClass(), which may be after a scene that names it has
// been read.
void registerComponents() {
    MMHandler::staticClass();
    cashhandle::staticClass();
    IntegrationDailyRewards::staticClass();
    ModeSelectionHandlerScript::staticClass();
    LevelSelectionHandler::staticClass();
    EnvSelectionScript::staticClass();
    ProfileScreenHandler::staticClass();
    CountrySelectionScreenHandler::staticClass();
    MMTutorial::staticClass();
    MMTutorialHandlerScript::staticClass();
    MMWeaponSelectionTutorialHandler::staticClass();
    // The panel, controls, display and return components are attached to scene objects by name
    // like the rest, so they need their entry even where no other code mentions their type.
    MenuPanel::staticClass();
    ControlsScreen::staticClass();
    DisplayOptions::staticClass();
    MenuReturn::staticClass();
    PlayerMOvementInMMScript::staticClass();
    MMPlayerActionTriggererScript::staticClass();
    MMActionManagerScript::staticClass();
    MMEnemyHandlerScript::staticClass();
    MMPlayerWeaponHandler::staticClass();
    MMWeaponsSoundHandler::staticClass();
    ToEnableOrDisableInteractionScript::staticClass();
}

}  // namespace fps::menu
