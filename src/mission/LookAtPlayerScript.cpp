#include "mission/LookAtPlayerScript.h"

#include "mission/GameManagerScript.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(LookAtPlayerScript)

// Data keys: HB (the object that turns), relativePos (unused). target is the director's player,
// taken at creation.
void LookAtPlayerScript::reflect(ClassBuilder<LookAtPlayerScript>& c) {
    c.field("target", &LookAtPlayerScript::target)
        .field("relativePos", &LookAtPlayerScript::relativePos)
        .field("HB", &LookAtPlayerScript::HB);
}

void LookAtPlayerScript::onCreated() {
    if (GameManagerScript* gm = world().findLive<GameManagerScript>()) target = gm->player;
}

void LookAtPlayerScript::onFrame() {
    // The player is destroyed when it dies: there is nothing left to face.
    if (!HB || !target) return;
    HB->lookAt(target->position());
}

}  // namespace fps
