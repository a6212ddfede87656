/*
 * Registers the shine component by asking for its static class.
 */
#include "kits/shine/Registration.h"

#include "kits/shine/ShineEffect.h"

namespace fps::kits::shine {

void registerComponents() { ShineEffect::staticClass(); }

}  // namespace fps::kits::shine
