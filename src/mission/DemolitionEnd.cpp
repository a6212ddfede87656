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

// The kit runs this once per bomb weapon, and only with a message.
void DemolitionEnd::onFirstReloadAfterDetonation(RemoteBomb& bomb) {
    World& world = bomb.world();
    if (Component* wrapper = liveInstance(world, "PlayerControllerWrapperScript")) {
        Value weapon;
        if (readField(*wrapper, "weaponToEquipID", weapon)) world.callOperation(*wrapper, "EquipWeapon", weapon);
    }
    if (SceneObject* level = world.findWithTag("LevelHandler"))
        if (Component* target = level->getComponent("ObjToExplodeScript")) world.callOperation(*target, "ExplodeObjMesh");
    // A dead player's mission is lost: the bang after that wins nothing.
    if (GameManagerScript* gm = GameManagerScript::Instance.get(); gm && gm->missionLost()) return;
    UIManagerScript* ui = UIManagerScript::Insatnce.get();
    if (!ui) return;
    ui->ToSetPlayerUI(false);
    ui->TriggerScreen(UIManagerScript::kCompleteScreen, 8.0f);
}

}  // namespace fps
