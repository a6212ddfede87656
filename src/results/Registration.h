#pragma once

namespace fps::results {

/// Registers the result screens' component classes with the reflection registry.
void registerComponents();

}  // namespace fps::results
