/*
 * Creates the ad overlay and the two networks and hands them to the world as services. The overlay
 * comes first because both networks are constructed with it. When the settings are not loaded it
 * returns false and adds nothing.
 */
#include "kits/ads/Registration.h"

#include "kits/ads/PrimaryAdNetwork.h"
#include "kits/ads/SecondaryAdNetwork.h"
#include "platform/Application.h"
#include "platform/World.h"

namespace fps::kits::ads {

bool installServices(World& world, std::uint64_t seed, bool headless) {
    const Settings& s = world.app().settings();
    if (!s.loaded()) return false;
    auto& overlay = world.addService(std::make_unique<AdOverlay>(headless));
    world.addService(std::make_unique<PrimaryAdNetwork>(world.time(), overlay, AdStandInTuning::fromSettings(s, "ads.primary"), seed));
    std::string rewarded = s.text("ads.secondary.rewardedPlacement", "rewardedVideo");
    auto secondary = std::make_unique<SecondaryAdNetwork>(world.time(), world.log(), overlay, AdStandInTuning::fromSettings(s, "ads.secondary"),
                                                          seed, std::vector<std::string>{rewarded});
    // Taken before the move, which leaves the unique_ptr null; the alias below still needs the
    // object.
    SecondaryAdNetwork* raw = secondary.get();
    world.addService(std::move(secondary));
    // The privacy gate hands its consent to whatever receives it, before any ad manager exists.
    world.addServiceAlias<AdPrivacyConsent>(raw);
    return true;
}

}  // namespace fps::kits::ads
