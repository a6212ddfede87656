#pragma once
// Calls into components of later subsystems (the ad manager, the lobby) by class and operation
// name on their single live instance, as the menu may not include them. Skipped while none is live.
#include <string>

#include "platform/Value.h"

namespace fps {

class World;

/// Calls `operation` on the oldest live component of class `className`; false when there is none.
bool callLive(World& world, const std::string& className, const std::string& operation, const Value& arg = {});

}  // namespace fps
