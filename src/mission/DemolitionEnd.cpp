#include "mission/DemolitionEnd.h"

#include "kits/fpweapons/RemoteBomb.h"
#include "mission/GameManagerScript.h"
#include "platform/LiveInstance.h"
#include "mission/UIManagerScript.h"
#include "platform/World.h"

namespace fps {

void DemolitionEnd::install(World& world, std::vector<HookConnection>& keep) {
    RemoteBombHooks& hooks = RemoteBomb::hooks(world);
    keep.push_back(hooks.onBombSet.subscribe(&DemolitionEnd::onBombSet));
    keep.push_back(hooks.onDetonated.subscribe(&DemolitionEnd::onDetonated));
    keep.push_back(hooks.onFirstReloadAfterDetonation.subscribe(&DemolitionEnd::onFirstReloadAfterDetonation));
}

// The kit has logged "Set Bomb".
void DemolitionEnd::onBombSet(RemoteBomb& bomb) {
    if (bomb.throwMessage.empty()) return;
    UIManagerScript* ui = UIManagerScript::Insatnce.get();
    if (!ui) return;
    if (ui->btnFire) ui->btnFire->setActive(false);
    ui->TriggerPopUpMessage(bomb.throwMessage);
}

void DemolitionEnd::explodeTarget(World& world) {
    if (SceneObject* level = world.findWithTag("LevelHandler"))
        if (Component* target = level->getComponent("ObjToExplodeScript")) world.callOperation(*target, "ExplodeObjMesh");
}

// The bang that the first reload will turn into the level's end: the target breaks as it goes off,
// wherever the charge was (the end does not ask where either). Later bangs leave it alone.
void DemolitionEnd::onDetonated(RemoteBomb& bomb, const Vec3&) {
    if (bomb.throwMessage.empty() || bomb.firstReloadDone()) return;
    explodeTarget(bomb.world());
}

// The kit runs this once per bomb weapon, and only with a message. The target broke at the bang; its
// hook runs again here for whatever else a level hangs on it (a broken target stays as it is).
void DemolitionEnd::onFirstReloadAfterDetonation(RemoteBomb& bomb) {
    World& world = bomb.world();
    if (Component* wrapper = liveInstance(world, "PlayerControllerWrapperScript")) {
        Value weapon;
        if (readField(*wrapper, "weaponToEquipID", weapon)) world.callOperation(*wrapper, "EquipWeapon", weapon);
    }
    explodeTarget(world);
    // A dead player's mission is lost: the bang after that wins nothing.
    if (GameManagerScript* gm = GameManagerScript::Instance.get(); gm && gm->missionLost()) return;
    UIManagerScript* ui = UIManagerScript::Insatnce.get();
    if (!ui) return;
    ui->ToSetPlayerUI(false);
    ui->TriggerScreen(UIManagerScript::kCompleteScreen, 8.0f);
}

}  // namespace fps
