#pragma once
// A spot along the demo soldier's route: entering it starts a weapon's fire loop or a weapon switch
// and, with an enemy, stops the soldier for the fight; leaving it hides the spot until the next tour.
#include "engine/navigation/NavAgent.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMEnemyHandlerScript;
class MMPlayerWeaponHandler;

class MMPlayerActionTriggererScript : public Component {
    FPS_COMPONENT(MMPlayerActionTriggererScript)
public:
    Ref<MMPlayerWeaponHandler> playerWeaponHandler;
    Ref<MMEnemyHandlerScript> enemyHandler;
    bool isPDR = false;
    bool isSMG = false;
    bool isCarbine = false;
    bool isFire = false;
    bool isChangeWeapon = false;
    /// The soldier is inside and the spot's action has run.
    bool isOnce = false;
    // The soldier, taken from the manager at creation.
    Ref<NavAgent> agent;
    Ref<SceneObject> player;

    /// Ends the fire loop with one last shot of the spot's weapon.
    void StopPlayerFiring();

    void onCreated() override;
    void onZoneEnter(SceneObject& other) override;
    void onZoneExit(SceneObject& other) override;
};

}  // namespace fps
