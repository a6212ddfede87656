/*
 * Keeps a fighter listed with the AI service while it is active, and tells others whether it still
 * fights and where to aim. Activation lists it, deactivation or destruction takes it off, and
 * registered_ keeps either step from running twice in a row.
 */
#include "kits/ai/AiTarget.h"

#include "kits/ai/AiService.h"
#include "kits/combat/Damageable.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(AiTarget)

// Data keys: team (1: team B), aimHeight (1.3), shooterId (-1).
void AiTarget::reflect(ClassBuilder<AiTarget>& c) {
    c.property<int>("team", &AiTarget::getTeam, &AiTarget::setTeam).field("aimHeight", &AiTarget::aimHeight).field("shooterId", &AiTarget::shooterId);
}

bool AiTarget::fighting() const {
    if (!isActiveAndEnabled()) return false;
    // An object without a Damageable counts as fighting for as long as it is active.
    return !health_ || health_->isAlive();
}

Vec3 AiTarget::aimPoint() const { return gameObject().position() + gameObject().up() * aimHeight; }

void AiTarget::setTeam(int newTeam) {
    team = newTeam;
    // An unlisted target only stores the side; onActivated lists it under that side later.
    if (!registered_) return;
    if (AiService* s = world().service<AiService>()) {
        s->removeTarget(*this);
        s->addTarget(*this);
    }
}

void AiTarget::onCreated() { health_ = gameObject().getComponent<Damageable>(); }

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
