#pragma once

namespace fps::mission {

/// Registers the mission component classes with the reflection registry.
void registerComponents();

}  // namespace fps::mission
