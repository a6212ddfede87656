#pragma once

namespace fps::weapons {

/// Registers the weapon store's component classes with the reflection registry.
void registerComponents();

}  // namespace fps::weapons
