/*
 * Publishes four aim-assist settings to the reflection layer, so scene data can set each under its
 * member name; a key left out keeps the default given in the header.
 */
#include "mission/CrossHairHandler.h"

namespace fps {

FPS_DEFINE_COMPONENT(CrossHairHandler)

// Data keys: AssistedTargeting (true), AssistedTargetingSpeed (20), AssistedTargetingRadius (1),
// AssistedTargetingTrackingRadius (2).
void CrossHairHandler::reflect(ClassBuilder<CrossHairHandler>& c) {
    c.field("AssistedTargeting", &CrossHairHandler::AssistedTargeting)
        .field("AssistedTargetingSpeed", &CrossHairHandler::AssistedTargetingSpeed)
        .field("AssistedTargetingRadius", &CrossHairHandler::AssistedTargetingRadius)
        .field("AssistedTargetingTrackingRadius", &CrossHairHandler::AssistedTargetingTrackingRadius);
}

}  // namespace fps
