#pragma once

namespace fps::kits {

/// Registers the component classes of every kit with the reflection registry.
void registerComponents();

}  // namespace fps::kits
