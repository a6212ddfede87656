// Every component class of the combat-text kit.
#include "kits/combattext/Registration.h"

#include "kits/combattext/CombatTextOverlay.h"

namespace fps::kits::combattext {

void registerComponents() { CombatTextOverlay::staticClass(); }

}  // namespace fps::kits::combattext
