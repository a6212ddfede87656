#include "foundation/GameDataSpanerScript.h"

#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(GameDataSpanerScript)

// Data keys: env (object, may be empty).
void GameDataSpanerScript::reflect(ClassBuilder<GameDataSpanerScript>& c) { c.field("env", &GameDataSpanerScript::env); }

void GameDataSpanerScript::onActivated() {
    if (env) env->setActive(true);
    if (TemplateRef data = world().assets().objectTemplate("GamePlayData")) world().instantiate(data);
}

}  // namespace fps
