#pragma once
// Reaching a component of a later or sibling subsystem, which the game never includes: by class
// name on its single live instance, through the reflection registry. Every call is skipped while no instance is live (or the class is
// not part of this build), as a call to a missing controller is in the game.
#include <string>

#include "platform/Value.h"

namespace fps {

class Component;
class World;

/// The oldest live component of the named class, or null.
Component* liveInstance(World& world, const std::string& className);
/// Calls the operation on the live instance; false when there is none (nothing happens then).
bool callOnLive(World& world, const std::string& className, const std::string& operation, const Value& arg = {});
/// Reads a reflected field of a component; false when the component lacks it.
bool readField(const Component& c, const std::string& field, Value& out);
/// Writes a reflected field of a component; false when it lacks it or the value does not fit.
bool writeField(Component& c, const std::string& field, const Value& value);

}  // namespace fps
