#pragma once

namespace fps::kits::combattext {

/// Registers the combat-text kit's component classes with the reflection registry.
void registerComponents();

}  // namespace fps::kits::combattext
