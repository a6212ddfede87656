// The one list that registers every component class with the reflection registry. A class missing
// here cannot be named by scenes, bindings, messages or scripts.
#include "platform/Reflection.h"

namespace fps {

void registerAllComponents() {
    // Each staticClass() registers its class on first use.
}

}  // namespace fps
