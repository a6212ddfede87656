#pragma once

namespace fps::results {

/// Registers the result and cut-scene component classes with the reflection registry.
void registerComponents();

}  // namespace fps::results
