#pragma once

namespace fps::teammatch {

/// Registers the team match's component and record classes with the reflection registry.
void registerComponents();

}  // namespace fps::teammatch
