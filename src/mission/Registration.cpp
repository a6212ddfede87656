// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "mission/Registration.h"

#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/UIManagerScript.h"

namespace fps::mission {

void registerComponents() {
    UIManagerScript::staticClass();
    TimeManagerScript::staticClass();
    TimeCalculatorScript::staticClass();
}

}  // namespace fps::mission
