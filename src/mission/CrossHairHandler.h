#pragma once
// Aim-assist settings the crosshair carries; nothing reads them yet.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class CrossHairHandler : public Component {
    FPS_COMPONENT(CrossHairHandler)
public:
    bool AssistedTargeting = true;
    float AssistedTargetingSpeed = 20.0f;
    float AssistedTargetingRadius = 1.0f;
    float AssistedTargetingTrackingRadius = 2.0f;
};

}  // namespace fps
