#include "kits/ai/AiTarget.h"

#include "kits/ai/AiService.h"
#include "kits/combat/Damageable.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(AiTarget)

// Data keys: team (1: team B), aimHeight (1.3), shooterId (-1).
void AiTarget::reflect(ClassBuilder<AiTarget>& c) {
    c.field("team", &AiTarget::team).field("aimHeight", &AiTarget::aimHeight).field("shooterId", &AiTarget::shooterId);
}

bool AiTarget::fighting() const {
    if (!isActiveAndEnabled()) return false;
    const Damageable* health = gameObject().getComponent<Damageable>();
    return !health || health->isAlive();
}

Vec3 AiTarget::aimPoint() const { return gameObject().position() + gameObject().up() * aimHeight; }

void AiTarget::onActivated() {
    if (registered_) return;
    registered_ = true;
    AiService::of(world()).addTarget(*this);
}

void AiTarget::onDeactivated() {
    if (!registered_) return;
    registered_ = false;
    if (AiService* s = world().service<AiService>()) s->removeTarget(*this);
}

void AiTarget::onDestroyed() { onDeactivated(); }

AiTarget* targetOf(SceneObject* o) {
    for (; o; o = o->parent())
        if (AiTarget* t = o->getComponent<AiTarget>()) return t;
    return nullptr;
}

}  // namespace fps
