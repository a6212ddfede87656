// Every component class of the enemy-AI kit.
#include "kits/ai/Registration.h"

#include "kits/ai/AiBrain.h"
#include "kits/ai/AiFormationFollower.h"
#include "kits/ai/AiHealth.h"
#include "kits/ai/AiSquadCaptain.h"
#include "kits/ai/AiTarget.h"

namespace fps::kits::ai {

void registerComponents() {
    AiHealth::staticClass();
    AiTarget::staticClass();
    AiBrain::staticClass();
    AiSquadCaptain::staticClass();
    AiFormationFollower::staticClass();
}

}  // namespace fps::kits::ai
