#pragma once

namespace fps::ranking {

/// Registers the leaderboard screen's component and record classes with the reflection registry.
void registerComponents();

}  // namespace fps::ranking
