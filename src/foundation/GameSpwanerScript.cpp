/*
 * Switches on a scene object, then spawns a template; either may be empty, and nothing records the
 * spawn, so a second activation adds another copy.
 */
#include "foundation/GameSpwanerScript.h"

#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(GameSpwanerScript)

// Data keys: gameHolder (template), Env (object).
void GameSpwanerScript::reflect(ClassBuilder<GameSpwanerScript>& c) {
    c.field("gameHolder", &GameSpwanerScript::gameHolder).field("Env", &GameSpwanerScript::Env);
}

void GameSpwanerScript::onActivated() {
    if (Env) Env->setActive(true);
    if (gameHolder) world().instantiate(gameHolder);
}

}  // namespace fps
