#pragma once

namespace fps {
class World;
}

namespace fps::mission {

/// Registers the mission component classes with the reflection registry.
void registerComponents();

/// Subscribes the mission's rules (kill and headshot accounting, the demolition end, the crosshair)
/// to the kits' hooks of one world. They stay until the world goes; a second call for the same world
/// does nothing.
void installRules(World& world);

}  // namespace fps::mission
