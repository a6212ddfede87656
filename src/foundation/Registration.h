#pragma once

namespace fps::foundation {

/// Registers the foundation component classes with the reflection registry.
void registerComponents();

}  // namespace fps::foundation
