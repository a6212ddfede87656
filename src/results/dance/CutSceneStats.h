#pragma once
// The timings of one framing set of the victory cut-scene: when the character draws its weapon and
// when, and how fast, the camera closes in on the set's target.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class CutSceneStats : public Component {
    FPS_COMPONENT(CutSceneStats)
public:
    /// Real seconds from the camera's first frame to the weapon draw.
    float weaponEquipDelay = 0.0f;
    /// Real seconds from the camera's first frame; entries 0 and 1 are used.
    std::vector<float> viewSwitchingDelay;
    /// Position-smoothing rates; entries 1 and 2 are used.
    std::vector<float> transitionSpeed;
};

}  // namespace fps
