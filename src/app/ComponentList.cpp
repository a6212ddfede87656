// The one list of component libraries: each library registers its own classes. A library missing
// here cannot be named by scenes, bindings, messages or scripts.
#include "platform/Reflection.h"

#include "ads/Registration.h"
#include "audio/Registration.h"
#include "engine/Registration.h"
#include "foundation/Registration.h"
#include "kits/Registration.h"
#include "menu/Registration.h"
#include "mission/Registration.h"
#include "results/Registration.h"
#include "props/Registration.h"
#include "ranking/Registration.h"
#include "teammatch/Registration.h"
#include "weapons/Registration.h"

namespace fps {

void registerAllComponents() {
    // Lower layers first, so the registry lists classes in the order their libraries depend.
    engine::registerComponents();
    kits::registerComponents();
    audio::registerComponents();
    foundation::registerComponents();
    menu::registerComponents();
    weapons::registerComponents();
    mission::registerComponents();
    results::registerComponents();
    teammatch::registerComponents();
    ranking::registerComponents();
    ads::registerComponents();
    props::registerComponents();
}

}  // namespace fps
