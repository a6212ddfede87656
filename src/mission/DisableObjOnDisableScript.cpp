/*
 * Turns a deactivation that came from a parent into one of the object's own.
 */
#include "mission/DisableObjOnDisableScript.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(DisableObjOnDisableScript)

// Data keys: none.
void DisableObjOnDisableScript::reflect(ClassBuilder<DisableObjOnDisableScript>&) {}

void DisableObjOnDisableScript::onDeactivated() {
    // When a parent was hidden, activeSelf is still true here.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

}  // namespace fps
