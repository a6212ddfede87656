#include "kits/ai/AiHealth.h"

#include <cmath>
#include <memory>

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "kits/ai/AiDeathListener.h"
#include "kits/ai/AiHitListener.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(AiHealth)

AiHealthHooks& AiHealthHooks::of(World& world) {
    if (AiHealthHooks* h = world.service<AiHealthHooks>()) return *h;
    return world.addService(std::make_unique<AiHealthHooks>());
}

// Data keys: health (100), maxHealth (100), deadLayer (0), deathTrigger ("Die"), bodyLifetime (0:
// the body stays), and the game's enemyWrapper (empty), hitBy (0), killPerson (0), killByTeamID (0),
// isOnceKill (false). isDead is read-only state.
void AiHealth::reflect(ClassBuilder<AiHealth>& c) {
    c.field("health", &AiHealth::health)
        .field("maxHealth", &AiHealth::maxHealth)
        .field("deadLayer", &AiHealth::deadLayer)
        .field("deathTrigger", &AiHealth::deathTrigger)
        .field("bodyLifetime", &AiHealth::bodyLifetime)
        .field("enemyWrapper", &AiHealth::enemyWrapper)
        .field("hitBy", &AiHealth::hitBy)
        .field("killPerson", &AiHealth::killPerson)
        .field("killByTeamID", &AiHealth::killByTeamID)
        .field("isOnceKill", &AiHealth::isOnceKill)
        .readOnly<bool>("isDead", &AiHealth::isDead)
        .op("Damage", &AiHealth::Damage)
        .op("RecordhitByEnemyID", &AiHealth::RecordhitByEnemyID)
        .op("SetTeamID", &AiHealth::SetTeamID)
        .op("Die", &AiHealth::Die);
}

void AiHealth::onCreated() {
    if (AiHealthHooks* h = world().service<AiHealthHooks>()) h->onCreated(*this);
}

void AiHealth::Damage(float damage) {
    if (!std::isfinite(damage)) {
        // A NaN would poison health for good and no test on it would ever hold again.
        if (!warnedNonFinite_) logWarning(describe() + ": ignoring non-finite damage");
        warnedNonFinite_ = true;
        return;
    }
    // A corpse is scenery: hits on it count no kills, headshots or numbers.
    if (dead_) return;
    health -= damage;
    // Straight over the components: a hit allocates nothing.
    for (const auto& c : gameObject().components())
        if (auto* listener = dynamic_cast<AiHitListener*>(c.get()); listener && !c->destroyed()) listener->onSoldierHit(*this, damage);
    if (dead_) return;
    AiHealthHooks* h = world().service<AiHealthHooks>();
    if (h && !h->onDamaged.empty()) h->onDamaged(*this, damage);
    else if (health <= 0.0f) Die();
}

void AiHealth::RecordhitByEnemyID(int enemyID) {
    hitBy = enemyID;
    logInfo("hit Recorded : " + formatNumber(enemyID));
    if (AiHealthHooks* h = world().service<AiHealthHooks>()) h->onRecordHit(*this, enemyID);
}

namespace {

void setLayerTree(SceneObject& obj, int layer) {
    obj.setLayer(layer);
    for (SceneObject* child : obj.children()) setLayerTree(*child, layer);
}

}  // namespace

void AiHealth::Die() {
    if (dead_) return;
    dead_ = true;
    SceneObject& self = gameObject();

    // Stop and leave the crowd: a disabled agent is out of the crowd at once.
    if (NavAgent* agent = self.getComponent<NavAgent>()) {
        agent->setStopped(true);
        agent->resetPath();
        agent->setEnabled(false);
    }
    for (auto* listener : self.getComponents<AiDeathListener>()) listener->onSoldierDied(*this);

    // The standing capsule goes; the part colliders stay so the body can still be seen and hit.
    if (auto* capsule = self.getComponent<CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* mover = self.getComponent<CharacterMover>()) mover->setEnabled(false);

    SceneObject* wrapperObject = enemyWrapper ? &enemyWrapper->gameObject() : &self;
    world().sendMessage(*wrapperObject, "DropEnemyGun");

    if (!deathTrigger.empty())
        if (auto* animator = self.getComponentInChildren<AnimationController>()) animator->setTrigger(deathTrigger);

    setLayerTree(self, deadLayer);
    if (bodyLifetime > 0.0f) world().destroyAfter(&self, bodyLifetime);

    if (AiHealthHooks* h = world().service<AiHealthHooks>()) h->onDied(*this);
}

}  // namespace fps
