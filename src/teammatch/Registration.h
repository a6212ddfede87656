#pragma once

namespace fps {
class World;
}

namespace fps::teammatch {

/// Registers the team match's component and record classes with the reflection registry.
void registerComponents();
/// Subscribes the team match's rules to the world's hooks (kill credit, blast credit); once per world.
void installRules(World& world);

}  // namespace fps::teammatch
