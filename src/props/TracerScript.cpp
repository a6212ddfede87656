#include "props/TracerScript.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TracerScript)

// Data keys: despawnTime (seconds of game time; set per template).
void TracerScript::reflect(ClassBuilder<TracerScript>& c) { c.field("despawnTime", &TracerScript::despawnTime); }

void TracerScript::onFirstFrame() { startRoutine(Despawn()); }

TimedRoutine TracerScript::Despawn() {
    co_await waitScaled(despawnTime);
    world().destroy(&gameObject());
}

}  // namespace fps
