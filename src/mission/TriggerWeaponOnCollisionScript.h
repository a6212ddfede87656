#pragma once
// The hand-out zone of a bomb level: the first time the player walks in, the player's weapon
// wrapper equips the remote bomb (kit index 31), the zone's marker goes and objects are switched.
// The wrapper is another subsystem's component, reached by its reflected EquipWeapon operation.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TriggerWeaponOnCollisionScript : public Component {
    FPS_COMPONENT(TriggerWeaponOnCollisionScript)
public:
    static constexpr int kBombWeapon = 31;

    bool isOnce = false;
    Ref<Component> PCW;
    std::string message;
    Ref<SceneObject> effect;
    std::vector<Ref<SceneObject>> objToEnable;
    std::vector<Ref<SceneObject>> objToDisable;

    void onZoneEnter(SceneObject& other) override;
};

}  // namespace fps
