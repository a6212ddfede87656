/*
 * Binds the operation "Open", which a button can call by name, to loading the scene kMenuScene.
 */
#include "menu/MenuReturn.h"

#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MenuReturn)

// No data keys.
void MenuReturn::reflect(ClassBuilder<MenuReturn>& c) { c.op("Open", &MenuReturn::Open); }

void MenuReturn::Open() { world().scenes().loadScene(kMenuScene); }

}  // namespace fps
