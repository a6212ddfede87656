#pragma once
// The leaderboard provider's engine service for one world.
#include <cstdint>

namespace fps {
class World;
}

namespace fps::kits::leaderboard {

/// Adds the provider with the settings' latency and failure rate (their defaults without a file).
void installService(World& world, std::uint64_t seed);

}  // namespace fps::kits::leaderboard
