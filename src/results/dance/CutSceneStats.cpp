/*
 * Carries timing data only; CameraSmoothTransitionScript reads it once, on its first frame, so
 * later changes have no effect there.
 */
#include "results/dance/CutSceneStats.h"

namespace fps {

FPS_DEFINE_COMPONENT(CutSceneStats)

void CutSceneStats::reflect(ClassBuilder<CutSceneStats>& c) {
    c.field("weaponEquipDelay", &CutSceneStats::weaponEquipDelay)
        .field("viewSwitchingDelay", &CutSceneStats::viewSwitchingDelay)
        .field("transitionSpeed", &CutSceneStats::transitionSpeed);
}

}  // namespace fps
