#include "mission/EnemySpawner.h"

#include "kits/ai/AiHealth.h"
#include "platform/ObjectTemplate.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(EnemySpawner)

// Data keys: spawnTime (0 s; above 50 becomes 3), health (50; below 200 is rolled 250..399),
// isKillBaseEnabler (false), spawnAfterNoOfKills (0), isRandom (pistol or shotgun), the kind flags
// isPistol / isShotgun / isAssault / isRifle / isBoss, the idle flags isPatrol / isWander / isSearch
// (true). State: enemyTemplate (the last chosen kind), isOnce, GM (the director, at creation).
void EnemySpawner::reflect(ClassBuilder<EnemySpawner>& c) {
    using S = EnemySpawner;
    c.field("enemyTemplate", &S::enemyTemplate)
        .field("spawnTime", &S::spawnTime)
        .field("health", &S::health)
        .field("isKillBaseEnabler", &S::isKillBaseEnabler)
        .field("isOnce", &S::isOnce)
        .field("spawnAfterNoOfKills", &S::spawnAfterNoOfKills)
        .field("isRandom", &S::isRandom)
        .field("isPistol", &S::isPistol)
        .field("isShotgun", &S::isShotgun)
        .field("isAssault", &S::isAssault)
        .field("isRifle", &S::isRifle)
        .field("isBoss", &S::isBoss)
        .field("isPatrol", &S::isPatrol)
        .field("isWander", &S::isWander)
        .field("isSearch", &S::isSearch)
        .field("GM", &S::GM);
    c.op("InstantiateEnemy", &S::InstantiateEnemy);
}

void EnemySpawner::onCreated() { GM = world().findLive<GameManagerScript>(); }

void EnemySpawner::onActivated() {
    if (!isKillBaseEnabler) startRoutine(InstantiateEnemy());
}

void EnemySpawner::onFrame() {
    if (!isKillBaseEnabler || isOnce) return;
    if (!GM) {
        refuse("no live GameManagerScript to count kills");
        return;
    }
    if (GM->totalKilledEnemies >= spawnAfterNoOfKills) {
        startRoutine(InstantiateEnemy());
        isOnce = true;
    }
}

void EnemySpawner::refuse(const std::string& why) {
    logError(describe() + ": " + why + "; no soldier is created");
    gameObject().setActive(false);
}

TemplateRef EnemySpawner::chooseTemplate() {
    if (!GM) {
        refuse("no live GameManagerScript");
        return nullptr;
    }
    if (GM->Enemies.size() < 5) {
        refuse("the director's Enemies holds " + std::to_string(GM->Enemies.size()) + " templates, 5 are needed");
        return nullptr;
    }
    if (isRandom) {
        const int id = random().range(0, 2);
        TemplateRef t = GM->GetEnemyWithID(id);
        if (!t) refuse("the director's Enemies entry " + std::to_string(id) + " is empty");
        return t;
    }

    int id = -1;
    if (isAssault) id = 2;
    else if (isPistol) id = 0;
    else if (isShotgun) id = 1;
    else if (isBoss) id = 3;
    else if (isRifle) id = 4;
    if (id >= 0) {
        enemyTemplate = GM->GetEnemyWithID(id);
        if (!enemyTemplate) {
            refuse("the director's Enemies entry " + std::to_string(id) + " is empty");
            return nullptr;
        }
    }
    if (!enemyTemplate) {
        refuse("no kind flag is set and no earlier template is known");
        return nullptr;
    }
    // The idle mode goes onto the template for this scene's later copies; the file stays as it is.
    int mode = 0;
    if (isPatrol) mode = kPatrol;
    else if (isSearch) mode = kSearch;
    else if (isWander) mode = kWander;
    if (mode != 0) enemyTemplate->sceneOverrides().set(world(), "AiBrain", kIdleModeField, Value(mode));
    return enemyTemplate;
}

TimedRoutine EnemySpawner::InstantiateEnemy() {
    if (spawnTime > 50.0f) spawnTime = 3.0f;
    co_await waitScaled(spawnTime);
    TemplateRef tmpl = chooseTemplate();
    if (!tmpl) co_return;
    // At the scene root: the soldier outlives this spawn point, which switches itself off below.
    SceneObject* soldier = world().instantiate(tmpl, gameObject().position(), gameObject().rotation(), nullptr);
    if (health < 200.0f) health = float(random().range(250, 400));
    if (soldier)
        if (AiHealth* ai = soldier->getComponentInChildren<AiHealth>(true)) ai->health = health;
    gameObject().setActive(false);
}

}  // namespace fps
