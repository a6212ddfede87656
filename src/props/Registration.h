#pragma once

namespace fps::props {

/// Registers the scene-prop component classes with the reflection registry.
void registerComponents();

}  // namespace fps::props
