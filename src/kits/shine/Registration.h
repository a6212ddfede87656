#pragma once

namespace fps::kits::shine {

/// Registers the shine effect with the reflection registry.
void registerComponents();

}  // namespace fps::kits::shine
