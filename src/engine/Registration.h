#pragma once

namespace fps::engine {

/// Registers the engine component classes with the reflection registry.
void registerComponents();

}  // namespace fps::engine
