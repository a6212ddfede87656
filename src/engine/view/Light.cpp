#include "engine/view/Light.h"

namespace fps {

FPS_DEFINE_COMPONENT(Light)

// Data keys: type ("directional" | "point"), intensity (1), color (white), range (10).
void Light::reflect(ClassBuilder<Light>& c) {
    c.field("type", &Light::type).field("intensity", &Light::intensity).field("color", &Light::color).field("range", &Light::range);
}

}  // namespace fps
