#pragma once

namespace fps::results {

/// Registers the result screens' and the end cut-scenes' component classes with the reflection
/// registry.
void registerComponents();

}  // namespace fps::results
