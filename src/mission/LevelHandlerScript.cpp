#include "mission/LevelHandlerScript.h"

#include "mission/GameManagerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(LevelHandlerScript)

// Data keys: isControllerDisable (false), fpsPlayerPos (the start pose object), isEnableOnClear
// (false: when true the clear step never runs), objToEnableOnAllKills, objDisableOnStart,
// objEnableOnStart, isOnce (false), enemiesDelay (4 s of game time).
void LevelHandlerScript::reflect(ClassBuilder<LevelHandlerScript>& c) {
    using L = LevelHandlerScript;
    c.field("isControllerDisable", &L::isControllerDisable)
        .field("fpsPlayerPos", &L::fpsPlayerPos)
        .field("isEnableOnClear", &L::isEnableOnClear)
        .field("objToEnableOnAllKills", &L::objToEnableOnAllKills)
        .field("objDisableOnStart", &L::objDisableOnStart)
        .field("objEnableOnStart", &L::objEnableOnStart)
        .field("isOnce", &L::isOnce)
        .field("enemiesDelay", &L::enemiesDelay);
    c.op("EnablingEnablingEnemy", &L::EnablingEnablingEnemy);
}

// At the first frame rather than at creation, so values set right after the scene loads count.
void LevelHandlerScript::onFirstFrame() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (isControllerDisable && gm) gm->ToSetFpsController(false);
    for (auto& o : objDisableOnStart)
        if (o) o->setActive(false);
    for (auto& o : objEnableOnStart)
        if (o) o->setActive(true);
    if (gm) {
        gm->SwitchToFPSController();
        gm->ResetPlayerFPSPosition(fpsPlayerPos);
    } else {
        logError(describe() + ": no live GameManagerScript; the player is not placed");
    }
    invoke("EnablingEnablingEnemy", double(enemiesDelay));
}

void LevelHandlerScript::onAfterFrame() {
    if (isEnableOnClear || isOnce) return;
    LevelPlacemenetManager* lpm = LevelPlacemenetManager::Instance.get();
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!lpm || !gm || lpm->enemyInSelectedLevel != gm->totalKilledEnemies) return;
    // Nothing of a won level opens once the player is dead.
    if (gm->missionLost()) return;
    for (auto& o : objToEnableOnAllKills)
        if (o) o->setActive(true);
    isOnce = true;
}

void LevelHandlerScript::EnablingEnablingEnemy() {
    SceneObject* container = world().findWithTag("EnemyContainer");
    if (!container) {
        logError(describe() + ": no active object tagged \"EnemyContainer\"; no enemies are released");
        return;
    }
    if (SceneObject* first = container->child(0)) first->setActive(true);
    else logError(describe() + ": the \"EnemyContainer\" has no child to release");
}

}  // namespace fps
