#pragma once
// A world with the two stand-in networks installed from settings text, headless (ads end by
// themselves), and an ad manager. Frames wait for the networks' workers to raise what they were
// given, as a worker that is never starved would.
#include <chrono>
#include <string>
#include <thread>

#include "ads/AdCalls.h"
#include "kits/ads/PrimaryAdNetwork.h"
#include "kits/ads/Registration.h"
#include "kits/ads/SecondaryAdNetwork.h"
#include "platform/AdOverlay.h"
#include "platform/Application.h"
#include "support/WorldFixture.h"

namespace fps::test {

inline std::string adSettings(double primaryFill, double secondaryFill, const std::string& extra = "") {
    return R"({"ads": {)" + extra + R"(
        "primary": {"interstitialId": "i-unit", "bannerId1": "b1-unit", "bannerId2": "b2-unit",
                    "smartBannerId": "smart-unit", "rewardedId": "r-unit", "nativeId": "n-unit",
                    "latencySeconds": 0.1, "fillRate": )" + std::to_string(primaryFill) + R"(,
                    "adSeconds": 1, "rewardedSeconds": 2},
        "secondary": {"gameId": "game-1", "rewardedPlacement": "rewardedVideo", "latencySeconds": 0.1,
                      "fillRate": )" + std::to_string(secondaryFill) + R"(, "adSeconds": 1, "rewardedSeconds": 2}}})";
}

class AdFixture : public WorldFixture {
protected:
    void install(const std::string& settings) {
        ASSERT_TRUE(world.app().settings().loadText(settings, "test-settings.json", world.log()));
        ASSERT_TRUE(kits::ads::installServices(world, 7, true));
        primary = world.service<PrimaryAdNetwork>();
        secondary = world.service<SecondaryAdNetwork>();
        overlay = world.service<AdOverlay>();
    }
    AdCalls* makeManager(const std::string& name = "AdCalls") {
        SceneObject* obj = world.createObject(name);
        return obj->addComponent<AdCalls>();
    }
    /// One frame, then until both workers have raised everything due.
    void frame() {
        world.step(kDt);
        while (!primary->settled() || !secondary->settled()) std::this_thread::yield();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(int(s / kDt + 0.5)); }
    /// Until what the networks raise now (a close, a finish) has been handled.
    void untilDelivered() { seconds(AdEventWorker::kMinLatencySeconds + 2 * kDt); }

    PrimaryAdNetwork* primary = nullptr;
    SecondaryAdNetwork* secondary = nullptr;
    AdOverlay* overlay = nullptr;
};

}  // namespace fps::test
