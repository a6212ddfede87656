// The kits' classes, one call per kit; a new kit adds its own registerComponents() here.
#include "kits/Registration.h"

#include "kits/ai/Registration.h"
#include "kits/combattext/Registration.h"
#include "kits/fpweapons/Registration.h"

namespace fps::kits {

void registerComponents() {
    fpweapons::registerComponents();
    ai::registerComponents();
    combattext::registerComponents();
}

}  // namespace fps::kits
