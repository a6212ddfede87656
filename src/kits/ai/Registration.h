#pragma once

namespace fps::kits::ai {

/// Registers the enemy-AI kit's component classes with the reflection registry.
void registerComponents();

}  // namespace fps::kits::ai
