// The one list that registers every component class with the reflection registry. A class missing
// here cannot be named by scenes, bindings, messages or scripts.
#include "platform/Reflection.h"

#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/Shape.h"

namespace fps {

void registerAllComponents() {
    // Each staticClass() registers its class on first use; calling them all here makes every class
    // known by name before the first scene is read.
    // engine: view
    Camera::staticClass();
    Light::staticClass();
    Shape::staticClass();
}

}  // namespace fps
