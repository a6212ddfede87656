#include "mission/EnemyWrapperScript.h"

#include "engine/physics/RigidBody.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(EnemyWrapperScript)

// Data keys: HBCanvas (the bar's canvas, inactive at first), hBar (the bar image), enemyWeapon (the
// gun, with a rigid body), Enemy (the body root). Set at creation: playerHealthHandler, maxAmount and
// currentHealth (the template's health; 100 until then).
void EnemyWrapperScript::reflect(ClassBuilder<EnemyWrapperScript>& c) {
    using E = EnemyWrapperScript;
    c.field("HBCanvas", &E::HBCanvas)
        .field("playerHealthHandler", &E::playerHealthHandler)
        .field("hBar", &E::hBar)
        .field("maxAmount", &E::maxAmount)
        .field("currentHealth", &E::currentHealth)
        .field("enemyWeapon", &E::enemyWeapon)
        .field("Enemy", &E::Enemy);
    c.op("EnablingPlayerHBCanvas", &E::EnablingPlayerHBCanvas)
        .op("AutoDisableCanvas", &E::AutoDisableCanvas)
        .op("DropEnemyGun", &E::DropEnemyGun)
        .op("DestroyEnemyWeapon", &E::DestroyEnemyWeapon);
}

void EnemyWrapperScript::onCreated() {
    SceneObject& self = gameObject();
    AiHealth* health = self.getComponentInParent<AiHealth>();
    if (!health) health = self.root()->getComponentInChildren<AiHealth>(true);
    playerHealthHandler = health;
    if (!health) return;
    health->enemyWrapper = this;
    // Runs while the soldier is being built, before the spawner gives it its own health.
    maxAmount = health->health;
    currentHealth = health->health;
}

float EnemyWrapperScript::fillFor(float health) const {
    if (maxAmount > 0.0f) return health / maxAmount;
    // A template without health would divide by zero, and a NaN fill never hides the bar.
    return health > 0.0f ? 1.0f : 0.0f;
}

void EnemyWrapperScript::onFrame() {
    if (!hBar || !HBCanvas || !HBCanvas->activeSelf() || !playerHealthHandler) return;
    float fill = fillFor(playerHealthHandler->health);
    hBar->setFillAmount(fill);
    if (fill <= 0.0f) HBCanvas->setActive(false);
}

void EnemyWrapperScript::onDeactivated() {
    if (HBCanvas) HBCanvas->setActive(false);
}

void EnemyWrapperScript::EnablingPlayerHBCanvas() {
    if (!HBCanvas) return;
    HBCanvas->setActive(true);
    invoke("AutoDisableCanvas", 2.0);
}

void EnemyWrapperScript::AutoDisableCanvas() {
    if (HBCanvas) HBCanvas->setActive(false);
}

void EnemyWrapperScript::DropEnemyGun() {
    // One drop per soldier: the gun goes 5 s later and must not be touched again.
    if (dropped_) return;
    dropped_ = true;
    if (enemyWeapon) {
        enemyWeapon->setParent(nullptr);
        // Dropped straight down, the gun lands in the body that falls over it: it goes out to the
        // soldier's side first and is tossed a little further that way.
        SceneObject& soldier = Enemy ? *Enemy : *gameObject().root();
        Vec3 side = flat(soldier.right());
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : kRight;
        Vec3 at = enemyWeapon->position();
        Vec3 feet = soldier.position();
        float out = glm::length(flat(at - feet));
        if (out < kDropAside) enemyWeapon->setPosition(at + side * (kDropAside - out));
        if (RigidBody* body = enemyWeapon->getComponent<RigidBody>()) {
            body->setKinematic(false);
            body->setVelocity(side * kDropToss + kUp * kDropToss);
        }
    }
    DestroyEnemyWeapon();
    ChangeLayers(Enemy.get(), 0);
    ChangeLayers(enemyWeapon.get(), 0);
}

void EnemyWrapperScript::DestroyEnemyWeapon() {
    if (enemyWeapon) world().destroyAfter(enemyWeapon.get(), 5.0);
}

void EnemyWrapperScript::ChangeLayers(SceneObject* go, int layer) {
    if (!go) return;
    go->setLayer(layer);
    for (SceneObject* child : go->children()) ChangeLayers(child, layer);
}

}  // namespace fps
