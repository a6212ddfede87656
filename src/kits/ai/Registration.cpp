// Every component class of the enemy-AI kit.
#include "kits/ai/Registration.h"

#include "kits/ai/AiHealth.h"

namespace fps::kits::ai {

void registerComponents() { AiHealth::staticClass(); }

}  // namespace fps::kits::ai
