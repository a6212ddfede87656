// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "results/Registration.h"

#include "results/MissionCompleteHandlerScript.h"
#include "results/MissionFailedHandlerScript.h"

namespace fps::results {

void registerComponents() {
    MissionCompleteHandlerScript::staticClass();
    MissionFailedHandlerScript::staticClass();
}

}  // namespace fps::results
