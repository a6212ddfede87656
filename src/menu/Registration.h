#pragma once

namespace fps::menu {

/// Registers the main-menu component classes with the reflection registry.
void registerComponents();

}  // namespace fps::menu
