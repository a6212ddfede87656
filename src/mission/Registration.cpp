// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read. The game's
// rules inside the kits' steps are subscribed per world, by installRules.
#include "mission/Registration.h"

#include <memory>
#include <vector>

#include "mission/AutoDisabler.h"
#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/CrossHairHandler.h"
#include "mission/DemolitionEnd.h"
#include "mission/DisableObjOnDisableScript.h"
#include "mission/DisableObjOnTriggerScript.h"
#include "mission/EnemySpawner.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/FireGate.h"
#include "mission/GameManagerScript.h"
#include "mission/GrenadeHandlerScript.h"
#include "mission/HealthKitHandlerScript.h"
#include "mission/KeyHintLabel.h"
#include "mission/Headbobber.h"
#include "mission/HeadshotAccounting.h"
#include "mission/HeathBarControler.h"
#include "mission/HitRecordAccounting.h"
#include "mission/KillAccounting.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/LookAtPlayerScript.h"
#include "mission/ObjToExplodeScript.h"
#include "mission/ObjectEnableOnTriggerScript.h"
#include "mission/PlayerPickUpItemScript.h"
#include "mission/PlayerDyingHandlerScript.h"
#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/TriggerPopUpOnTriggerScript.h"
#include "mission/TriggerWeaponOnCollisionScript.h"
#include "mission/UIManagerScript.h"
#include "mission/explosionForce.h"
#include "mission/playercontroller.h"
#include "platform/EngineService.h"
#include "platform/HookList.h"
#include "platform/LiveInstance.h"
#include "kits/fpweapons/ShotCaster.h"
#include "platform/World.h"

namespace fps::mission {

void registerComponents() {
    GameManagerScript::staticClass();
    KeyHintLabel::staticClass();
    LevelPlacemenetManager::staticClass();
    LevelHandlerScript::staticClass();
    EnemySpawner::staticClass();
    EnemyWrapperScript::staticClass();
    HeathBarControler::staticClass();
    LookAtPlayerScript::staticClass();
    AutoDisabler::staticClass();
    playercontroller::staticClass();
    Headbobber::staticClass();
    CrossHairHandler::staticClass();
    PlayerDyingHandlerScript::staticClass();
    UIManagerScript::staticClass();
    TimeManagerScript::staticClass();
    TimeCalculatorScript::staticClass();
    GrenadeHandlerScript::staticClass();
    HealthKitHandlerScript::staticClass();
    PlayerPickUpItemScript::staticClass();
    TriggerPopUpOnTriggerScript::staticClass();
    ObjectEnableOnTriggerScript::staticClass();
    TriggerWeaponOnCollisionScript::staticClass();
    DisableObjOnTriggerScript::staticClass();
    DisableObjOnDisableScript::staticClass();
    BarrelExplotionHandlerScript::staticClass();
    ObjToExplodeScript::staticClass();
    explosionForce::staticClass();
}

namespace {

/// The mission rules' subscriptions in one world: they go with the world, and being there says the
/// world has them.
class MissionRules : public EngineService {
public:
    std::vector<HookConnection> connections;
};

}  // namespace

void installRules(World& world) {
    if (world.service<MissionRules>()) return;
    std::vector<HookConnection>& keep = world.addService(std::make_unique<MissionRules>()).connections;
    KillAccounting::install(world, keep);
    HitRecordAccounting::install(world, keep);
    HeadshotAccounting::install(world, keep);
    DemolitionEnd::install(world, keep);
    BarrelExplotionHandlerScript::install(world, keep);
    UIManagerScript::installCrosshairHook(world, keep);
    FireGate::install(world, keep);
    // The training's handler lives in a later library: it is reached by name, and only while live.
    keep.push_back(ShotCaster::hooks(world).onDemoEnemyHit.subscribe([](ShotCaster& caster, ShotHit&) {
        callOnLive(caster.world(), "TutorialHandlerScript", "TriggerWeaponSwitcherTutorial");
    }));
}

}  // namespace fps::mission
