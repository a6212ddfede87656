// The kits' classes, one call per kit; a new kit adds its own registerComponents() here.
#include "kits/Registration.h"

#include "kits/dailyrewards/Registration.h"
#include "kits/shine/Registration.h"

namespace fps::kits {

void registerComponents() {
    dailyrewards::registerComponents();
    shine::registerComponents();
}

}  // namespace fps::kits
