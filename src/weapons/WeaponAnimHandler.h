#pragma once
// Shows and hides the weapon object it sits on; a hidden weapon is parked at DisabledPos, so an
// animation that brings it back starts from there.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class WeaponAnimHandler : public Component {
    FPS_COMPONENT(WeaponAnimHandler)
public:
    Ref<SceneObject> DisabledPos;

    void DisabledWeapon();
    void EnabledWeapon();
    void onDeactivated() override;
};

}  // namespace fps
