#pragma once
// One enemy of the demo skirmish: when its spot is reached it fires at the soldier (its animation's
// fire events flash the muzzle and sound the shot), and 1.5 s later it falls, by its death animation
// or as a ragdoll, and leaves the scene until the next tour. A ragdoll's limbs are put back where the
// animation had them when the enemy goes, so every tour starts from the same pose.
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundChannel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMPlayerActionTriggererScript;
class MMPlayerWeaponHandler;

class MMEnemyHandlerScript : public Component {
    FPS_COMPONENT(MMEnemyHandlerScript)
public:
    bool isRepos = false;
    Ref<SceneObject> playerRepos;
    ClipRef fireSFX;
    std::vector<ClipRef> deathSFX;
    Ref<SceneObject> enemyMuzzle;
    Ref<SceneObject> playerMuzzle;
    Ref<SceneObject> player;
    bool startLookAt = false;
    std::vector<Ref<SceneObject>> enableObjOnDisable;
    Ref<MMPlayerActionTriggererScript> actionTriggerer;
    Ref<MMPlayerWeaponHandler> mPlayerWeaponHandler;
    bool isHeadshot = false;
    bool isRagdollDie = false;

    // Taken at creation.
    Ref<SoundChannel> source;
    std::vector<Ref<RigidBody>> rigid;
    std::vector<Ref<Collider>> col;

    void StartFiring();
    void IsDieEnemy();
    void RePosPlayer();
    void TriggerDeathSFX();
    void DisableEnemy();
    void DisableEnemy_();

    void onCreated() override;
    void onPhysicsTick() override;
    void onDeactivated() override;

private:
    struct Pose {
        Ref<SceneObject> object;
        Vec3 position;
        Quat rotation;
    };
    bool muted() const;
    void muzzlesOff();
    void moveToRepos();
    AnimationController* animator() const;
    /// Local poses of every object below the root (the limbs a ragdoll throws about).
    std::vector<Pose> limbPoses_;
};

}  // namespace fps
