#include "mission/FireGate.h"

#include "kits/fpweapons/ShotCaster.h"
#include "mission/UIManagerScript.h"
#include "platform/SceneObject.h"

namespace fps {

void FireGate::install(World& world, std::vector<HookConnection>& keep) {
    keep.push_back(ShotCaster::hooks(world).onFireInput.subscribe([](bool& allowed) {
        if (!fireShown()) allowed = false;
    }));
}

bool FireGate::fireShown() {
    // The button's own switch, not its place in the HUD: the training hides the whole control group
    // while its fire step already lets the player shoot.
    const UIManagerScript* ui = UIManagerScript::Insatnce.get();
    return !ui || !ui->btnFire || ui->btnFire->activeSelf();
}

}  // namespace fps
