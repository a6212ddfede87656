/*
 * Keeps the first object that carries this component across scene loads; while Instance is set, a
 * later copy has its whole object destroyed.
 */
#include "foundation/DontDestroyObjectScript.h"

#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(DontDestroyObjectScript)

Ref<DontDestroyObjectScript> DontDestroyObjectScript::Instance;

void DontDestroyObjectScript::reflect(ClassBuilder<DontDestroyObjectScript>&) {}

void DontDestroyObjectScript::onCreated() {
    if (!Instance) {
        world().markSurvive(&gameObject());
        Instance = this;
    } else {
        world().destroy(&gameObject());
    }
}

}  // namespace fps
