#include "weapons/WeaponAnimHandler.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(WeaponAnimHandler)

// Data keys: DisabledPos (the object whose position a hidden weapon is parked at; may be empty).
void WeaponAnimHandler::reflect(ClassBuilder<WeaponAnimHandler>& c) {
    c.field("DisabledPos", &WeaponAnimHandler::DisabledPos)
        .op("DisabledWeapon", &WeaponAnimHandler::DisabledWeapon)
        .op("EnabledWeapon", &WeaponAnimHandler::EnabledWeapon);
}

void WeaponAnimHandler::DisabledWeapon() { gameObject().setActive(false); }

void WeaponAnimHandler::EnabledWeapon() { gameObject().setActive(true); }

void WeaponAnimHandler::onDeactivated() {
    if (DisabledPos) gameObject().setPosition(DisabledPos->position());
}

}  // namespace fps
