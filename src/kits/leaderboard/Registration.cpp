/*
 * Builds the provider from the application's settings and the caller's seed, then hands its
 * ownership to the world as a service.
 */
#include "kits/leaderboard/Registration.h"

#include "kits/leaderboard/LeaderboardProvider.h"
#include "platform/Application.h"
#include "platform/World.h"

namespace fps::kits::leaderboard {

void installService(World& world, std::uint64_t seed) {
    world.addService(std::make_unique<LeaderboardProvider>(LeaderboardTuning::fromSettings(world.app().settings()), seed));
}

}  // namespace fps::kits::leaderboard
