#pragma once

namespace fps::kits::fpweapons {

/// Registers the first-person weapon kit's component classes with the reflection registry.
void registerComponents();

}  // namespace fps::kits::fpweapons
