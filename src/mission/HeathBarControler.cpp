#include "mission/HeathBarControler.h"

#include "kits/ai/AiHealth.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(HeathBarControler)

// Data keys: healthCanvas, healthBar (the bar image). maxHealth is the soldier's health at the first
// frame, after the spawner has given it.
void HeathBarControler::reflect(ClassBuilder<HeathBarControler>& c) {
    c.field("healthCanvas", &HeathBarControler::healthCanvas)
        .field("healthBar", &HeathBarControler::healthBar)
        .field("maxHealth", &HeathBarControler::maxHealth);
}

AiHealth* HeathBarControler::health() const { return gameObject().getComponentInParent<AiHealth>(); }

void HeathBarControler::onFirstFrame() {
    if (AiHealth* h = health()) maxHealth = h->health;
}

void HeathBarControler::onFrame() {
    if (!healthCanvas || !healthCanvas->activeSelf() || !healthBar) return;
    if (AiHealth* h = health()) {
        // No health at the first frame would give a NaN fill: the bar shows full while it lives.
        float fill = maxHealth > 0.0f ? h->health / maxHealth : (h->health > 0.0f && h->isAlive() ? 1.0f : 0.0f);
        healthBar->setFillAmount(fill);
    }
    if (SceneObject* player = world().findWithTag("Player")) healthBar->gameObject().lookAt(player->position());
}

}  // namespace fps
