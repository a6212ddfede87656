// The kits' classes, one call per kit; a new kit adds its own registerComponents() here.
#include "kits/Registration.h"

#include "kits/ai/Registration.h"
#include "kits/combattext/Registration.h"
#include "kits/dailyrewards/Registration.h"
#include "kits/fpweapons/Registration.h"
#include "kits/shine/Registration.h"

namespace fps::kits {

void registerComponents() {
    fpweapons::registerComponents();
    ai::registerComponents();
    combattext::registerComponents();
    dailyrewards::registerComponents();
    shine::registerComponents();
}

}  // namespace fps::kits
