// The kits' classes, one call per kit; a new kit adds its own registerComponents() here.
#include "kits/Registration.h"

namespace fps::kits {

void registerComponents() {}

}  // namespace fps::kits
