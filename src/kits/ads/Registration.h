#pragma once
// The ad networks' engine services for one world, made from the settings: the overlay, then both
// networks (the second also as the privacy consent's receiver).
#include <cstdint>

namespace fps {
class World;
}

namespace fps::kits::ads {

/// Installs nothing (and returns false) when the settings were not loaded: no file, no ads.
bool installServices(World& world, std::uint64_t seed, bool headless);

}  // namespace fps::kits::ads
