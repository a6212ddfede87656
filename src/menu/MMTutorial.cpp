#include "menu/MMTutorial.h"

#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMTutorial)

Ref<MMTutorial> MMTutorial::Instance;

// Data keys: sceneID (0).
void MMTutorial::reflect(ClassBuilder<MMTutorial>& c) {
    c.field("sceneID", &MMTutorial::sceneID).op("ToSetSceneID", &MMTutorial::ToSetSceneID);
}

void MMTutorial::onCreated() {
    // Once the tutorial is done this stays an ordinary object of its scene.
    if (store().getInt("MMTutorial") != 0) return;
    if (!Instance) {
        world().markSurvive(&gameObject());
        Instance = this;
    } else {
        world().destroy(&gameObject());
    }
}

void MMTutorial::ToSetSceneID(int toSet) { sceneID = toSet; }

}  // namespace fps
