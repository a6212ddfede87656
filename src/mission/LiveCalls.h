#pragma once
// Calls into components of later or sibling subsystems (the HUD, the dance, the team match, the ad
// manager): by class and operation name on the single live instance, skipped while none is live.
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace fps {

class Component;
class World;

namespace mission {

/// The oldest live component of the named class, or null (also when the class is not registered).
Component* liveInstance(const World& world, std::string_view className);
/// Calls the operation on that instance; false, and nothing done, while none is live.
bool callOnLive(World& world, std::string_view className, const std::string& operation, const Value& arg = {});
/// A reflected field of that instance; a null value while none is live or the field is unknown.
Value fieldOfLive(const World& world, std::string_view className, const std::string& field);

}  // namespace mission
}  // namespace fps
