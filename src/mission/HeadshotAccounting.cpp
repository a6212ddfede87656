#include "mission/HeadshotAccounting.h"

#include "foundation/SavedSetting.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/ShotCaster.h"
#include "mission/GameManagerScript.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

void HeadshotAccounting::install(World& world, std::vector<HookConnection>& keep) {
    ShotHooks& hooks = ShotCaster::hooks(world);
    keep.push_back(hooks.onHeadshot.subscribe(&HeadshotAccounting::onHeadshot));
    keep.push_back(hooks.onBodyHit.subscribe(&HeadshotAccounting::onBodyHit));
    keep.push_back(hooks.onHeadHit.subscribe(&HeadshotAccounting::recordShooter));
    keep.push_back(hooks.onBodyHit.subscribe(&HeadshotAccounting::recordShooter));
}

// Before the ray's damage: a shot that kills finds its shooter already noted.
void HeadshotAccounting::recordShooter(ShotCaster& caster, ShotHit& hit) {
    if (!hit.object) return;
    if (AiHealth* soldier = hit.object->getComponentInParent<AiHealth>()) soldier->hitBy = caster.playerID;
}

// The kit has already made this ray's damage 1000 and force 2000; it sets the flag after this and
// clears it 1.5 s later.
void HeadshotAccounting::onHeadshot(ShotCaster& caster, ShotHit& hit) {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (gm) gm->TriggerHeadshot();
    World& world = caster.world();
    addToSavedCount(world.store(), world.log(), gm ? &gm->savedValueLog : nullptr, "PlayerHeadshots");
    if (gm && hit.object) gm->TriggerFloatingDamage(*hit.object, 1);
}

void HeadshotAccounting::onBodyHit(ShotCaster& /*caster*/, ShotHit& hit) {
    if (GameManagerScript* gm = GameManagerScript::Instance.get(); gm && hit.object) gm->TriggerFloatingDamage(*hit.object, 0);
}

}  // namespace fps
