#include "mission/KillAccounting.h"

#include <memory>

#include "foundation/SavedSetting.h"
#include "kits/ai/AiHealth.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/LiveInstance.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

void KillAccounting::install(World& world, std::vector<HookConnection>& keep) {
    keep.push_back(AiHealth::hooks(world).onDamaged.subscribe(&KillAccounting::onDamaged));
}

KillAccountingHooks& KillAccountingHooks::of(World& world) {
    if (KillAccountingHooks* h = world.service<KillAccountingHooks>()) return *h;
    return world.addService(std::make_unique<KillAccountingHooks>());
}

void KillAccounting::onDamaged(AiHealth& soldier, float /*damage*/) {
    World& world = soldier.world();
    EnemyWrapperScript* wrapper = soldier.enemyWrapper.as<EnemyWrapperScript>().get();
    // 1. The bar shows from the first hit of a burst.
    if (wrapper && wrapper->HBCanvas && !wrapper->HBCanvas->activeSelf()) wrapper->EnablingPlayerHBCanvas();
    // 2.
    if (soldier.health > 0.0f) return;
    // 3. The kit's death step (the gun drop among it), then the bar goes.
    soldier.Die();
    if (wrapper && wrapper->HBCanvas) wrapper->HBCanvas->setActive(false);
    // 4. A soldier is counted once.
    if (soldier.isOnceKill) return;
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) {
        world.log().error(soldier.describe() + ": no live GameManagerScript; the kill is not counted");
        return;
    }
    SoundHandlerScript* board = gm->shs ? gm->shs.get() : world.findLive<SoundHandlerScript>();

    // 5. The level's last enemy.
    LevelPlacemenetManager* lpm = LevelPlacemenetManager::Instance.get();
    if (lpm && lpm->enemyInSelectedLevel == gm->totalKilledEnemies + 1) {
        world.log().info("Die In SOlo");
        if (board) board->TriggerDieSFX();
    } else {
        // 6. (a) the killer's team, (b) the team match's announcement.
        if (liveInstance(world, "DTMManagerScript")) {
            if (soldier.killByTeamID == 1)
                callOnLive(world, "DTMManagerScript", "IncreamntInTeamBKillsCounter", Value(soldier.hitBy));
            else if (soldier.killByTeamID == 0)
                callOnLive(world, "DTMManagerScript", "IncreamntInTeamAKillsCounter", Value(soldier.hitBy));
        }
        if (gm->selectedMode() == 1)
            if (KillAccountingHooks* h = world.service<KillAccountingHooks>()) h->onTeamKill(soldier);
    }
    // 7.
    if (gm->selectedMode() == 0) {
        addToSavedCount(world.store(), world.log(), &gm->savedValueLog, "PlayerKills");
        gm->EnablingWeaponPickUp(&soldier.gameObject());
        world.log().info("Solo DIe!");
    }
    // 8. For the last enemy this is the second cry of the frame.
    if (board) board->TriggerDieSFX();
    // 9.
    gm->totalKilledEnemies += 1;
    gm->SetEnemyCounter();
    soldier.isOnceKill = true;
}

}  // namespace fps
