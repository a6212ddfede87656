#pragma once
// A soldier's health. "Damage" lowers it; the death step runs at most once: the soldier stops and
// leaves the crowd (its NavAgent and every AiDeathListener on the object), its capsule collider is
// switched off, "DropEnemyGun" is sent to the wrapper's object (no receiver required), the animation
// controller gets the death trigger, the body moves to deadLayer, and it stays (or goes after
// bodyLifetime seconds when that is above 0).
//
// The game's rules run inside Damage through the world's AiHealthHooks (kill accounting, team
// credit). With no onDamaged subscriber the kit dies by itself at health <= 0; with one, the
// subscribers decide and call Die(). A dead soldier takes no more damage: further hits run no hook.
#include <string>

#include "kits/combat/Damageable.h"
#include "platform/Component.h"
#include "platform/EngineService.h"
#include "platform/HookList.h"
#include "platform/Reflection.h"

namespace fps {

class AiHealth;

/// The game's additions to the damage of one world's soldiers. Every soldier of the world runs the
/// world's set; subscribers of a hook run in the order they subscribed.
class AiHealthHooks : public EngineService {
public:
    /// The world's set, made by the first call (the kit itself only looks it up, never makes it).
    static AiHealthHooks& of(World& world);

    /// When the soldier comes to life (the game looks up its wrapper for enemyWrapper here).
    HookList<AiHealth&> onCreated;
    /// After every Damage has lowered health (finite damage, soldier alive). Responsible for calling
    /// health.Die() when the soldier falls. No subscriber: the kit calls Die() at health <= 0.
    HookList<AiHealth&, float> onDamaged;
    /// After RecordhitByEnemyID has stored hitBy and logged it (team matches fill killPerson and
    /// killByTeamID here).
    HookList<AiHealth&, int> onRecordHit;
    /// At the end of the death step (after the kit's own work), once per soldier.
    HookList<AiHealth&> onDied;
};

class AiHealth : public Component, public Damageable {
    FPS_COMPONENT(AiHealth)
public:
    /// The hooks every AiHealth of the world runs (made on first use).
    static AiHealthHooks& hooks(World& world) { return AiHealthHooks::of(world); }

    // ---- the kit ----
    float health = 100.0f;
    float maxHealth = 100.0f;
    /// Layer the body and everything under it moves to at death (off the enemy layer).
    int deadLayer = 0;
    /// Trigger set on the soldier's animation controller at death ("" sets nothing).
    std::string deathTrigger = "Die";
    /// Seconds of scaled time before the dead body is destroyed; 0 or less keeps it (solo missions).
    float bodyLifetime = 0.0f;

    // ---- the game's additions ----
    /// The soldier's EnemyWrapperScript (set by the game when the soldier is created; may be empty).
    Ref<Component> enemyWrapper;
    /// Member id of the shooter that hit it last.
    int hitBy = 0;
    /// Its own member id in a team match.
    int killPerson = 0;
    /// The killer's team: 0 team A, 1 team B.
    int killByTeamID = 0;
    /// The kill has been counted.
    bool isOnceKill = false;

    /// Lowers health and runs the game's damage hook (or the kit's own death test).
    void Damage(float damage);
    /// Stores the shooter's id in hitBy and logs "hit Recorded : " with it.
    void RecordhitByEnemyID(int enemyID);
    void SetTeamID(int teamID) { killByTeamID = teamID; }
    /// The death step; does nothing when it has run before.
    void Die();

    bool isDead() const { return dead_; }
    bool isAlive() const override { return !dead_; }

    void onCreated() override;

private:
    bool dead_ = false;
    bool warnedNonFinite_ = false;
};

}  // namespace fps
