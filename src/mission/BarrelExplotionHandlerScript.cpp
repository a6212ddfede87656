#include "mission/BarrelExplotionHandlerScript.h"

#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/ShotHooks.h"
#include "kits/shatter/MeshShatter.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(BarrelExplotionHandlerScript)

// Data keys: health (50), explosion (the template made where the barrel bursts).
void BarrelExplotionHandlerScript::reflect(ClassBuilder<BarrelExplotionHandlerScript>& c) {
    c.field("health", &BarrelExplotionHandlerScript::health)
        .field("explosion", &BarrelExplotionHandlerScript::explosion)
        .readOnly<bool>("burst", &BarrelExplotionHandlerScript::burst)
        .op("DoDamageExplodeBarrel", &BarrelExplotionHandlerScript::DoDamageExplodeBarrel);
}

void BarrelExplotionHandlerScript::install(World& world, std::vector<HookConnection>& keep) {
    // Made now: the first shatter may come from inside a step.
    MeshShatter::of(world);
    keep.push_back(ShotCaster::hooks(world).onBarrelHit.subscribe([](ShotCaster&, ShotHit& hit) {
        if (!hit.object) return;
        if (auto* barrel = hit.object->getComponent<BarrelExplotionHandlerScript>()) barrel->DoDamageExplodeBarrel();
    }));
}

void BarrelExplotionHandlerScript::DoDamageExplodeBarrel() {
    // The pellets of one shot all meet the barrel before it is gone: one burst is all it has.
    if (burst_) return;
    health -= kDamagePerHit;
    logInfo("Applying Barrel Damage!");
    if (health > 0.0f) return;
    burst_ = true;
    SceneObject& self = gameObject();
    if (explosion) world().instantiate(explosion, self.position(), Quat(1, 0, 0, 0));
    else logError(describe() + ": no explosion template; the barrel breaks without one");
    MeshShatter::of(world()).shatter(self);
}

}  // namespace fps
