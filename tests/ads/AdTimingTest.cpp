#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ads/AdEventInbox.h"
#include "ads/AdFixture.h"
#include "platform/Random.h"

namespace fps::test {
namespace {

// The inbox holds what arrived until the clock reaches it, however early it arrived, and hands it
// out soonest first, the same due in request order.
TEST(AdEventInboxRelease, ByDueTimeInDueOrderTiesByRequestOrder) {
    struct Arrival {
        int id;
        double due;
        std::uint64_t order;
    };
    // Arrival order on purpose unlike due order.
    const std::vector<Arrival> arrivals = {{1, 0.5, 10}, {2, 0.2, 11}, {3, 0.5, 4}, {4, 1.0, 12}, {5, 0.2, 13}};
    struct Take {
        double now;
        std::vector<int> ids;
    };
    const std::vector<Take> takes = {{0.1, {}}, {0.2, {2, 5}}, {0.49, {}}, {0.5, {3, 1}}, {2.0, {4}}, {3.0, {}}};
    AdEventInbox inbox;
    for (const Arrival& a : arrivals)
        inbox.push(AdEventStamp{a.due, a.order}, AdEvent{AdEventKind::InterstitialClosed, a.id, {}, {}, nullptr});
    std::vector<AdEvent> out;
    for (const Take& t : takes) {
        EXPECT_EQ(inbox.idle(t.now), t.ids.empty()) << "at " << t.now;
        inbox.take(t.now, out);
        std::vector<int> ids;
        for (auto& e : out) ids.push_back(e.adId);
        EXPECT_EQ(ids, t.ids) << "at " << t.now;
    }
}

TEST(AdEventInboxRelease, AClosedInboxDropsWhatArrivesLater) {
    AdEventInbox inbox;
    inbox.push(AdEventStamp{0.0, 1}, AdEvent{AdEventKind::InterstitialClosed, 1, {}, {}, nullptr});
    inbox.close();
    inbox.push(AdEventStamp{0.0, 2}, AdEvent{AdEventKind::InterstitialClosed, 2, {}, {}, nullptr});
    std::vector<AdEvent> out;
    inbox.take(10.0, out);
    EXPECT_TRUE(out.empty());
}

class AdTiming : public AdFixture {};

// The worker raises an answer at once; the ad, the banner and the placement read loaded only from
// the answer's due time on, so a fast worker changes nothing a frame sees.
TEST_F(AdTiming, AnAnswerRaisedEarlyTakesEffectWhenDue) {
    install(adSettings(1, 1, R"("twoBanners": false,)"));
    makeManager();
    frame();  // the manager starts; every answer is raised by the end of this frame
    ASSERT_TRUE(primary->settled());
    ASSERT_TRUE(secondary->settled());
    auto interstitial = AdCalls::instance->interstitial;
    auto& banner = *overlay->banners().at(0);
    EXPECT_TRUE(banner.filled);
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(banner.showing(world.time().realtimeSinceStartup));
    EXPECT_FALSE(secondary->isReady());
    EXPECT_FALSE(primary->initialized());
    seconds(0.2);  // past the longest latency (0.1 s, drawn between half and one and a half of it)
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_EQ(overlay->bannersShowing(world.time().realtimeSinceStartup), 1);
    EXPECT_TRUE(secondary->isReady());
    EXPECT_TRUE(primary->initialized());
}

// Whether ads load or not, the stand-ins never draw from the world's generator.
class AdRandomness : public AdFixture, public ::testing::WithParamInterface<double> {};

TEST_P(AdRandomness, TheStandInsLeaveTheWorldsRandomSequenceAlone) {
    install(adSettings(GetParam(), GetParam()));
    const std::mt19937_64 before = world.random().engine();
    AdCalls* ads = makeManager();
    seconds(0.3);
    ads->RewardVideo();
    ads->RequestNativeAd();
    seconds(3);
    EXPECT_TRUE(world.random().engine() == before);
}

INSTANTIATE_TEST_SUITE_P(FillRates, AdRandomness, ::testing::Values(0.0, 0.5, 1.0));

std::string runLog(const std::string& bin, const std::string& script, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path log = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".log");
    std::string cmd = "'" + bin + "' --headless --store :memory: --seed 11 --dt 0.02 --log-file '" + log.string() +
                      "' --script '" + script + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(log);
    std::string line, out;
    // The wall-clock stamp differs run to run; the frame and the text must not.
    const std::regex wall(R"(^\S+ \S+ )");
    while (std::getline(in, line)) out += std::regex_replace(line, wall, "") + "\n";
    fs::remove(log);
    return out;
}

TEST(AdTimingRuns, TwoSeededHeadlessRunsOfAScriptLogTheSame) {
    // The game is built beside the test binaries; FPSGAME_BIN names another one.
    std::string bin = std::getenv("FPSGAME_BIN") ? std::getenv("FPSGAME_BIN") : "";
    if (bin.empty()) bin = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fpsgame").string();
    ASSERT_TRUE(std::filesystem::exists(bin)) << bin;
    const std::string script = std::string(FPS_TESTS_DIR) + "/scenarios/menu_free_coins.fps";
    std::string first = runLog(bin, script, "ads_run1");
    std::string second = runLog(bin, script, "ads_run2");
    // With this seed the first network fails its rewarded load and the second one plays the video.
    EXPECT_NE(first.find("Ad event: second network finished 'rewardedVideo' finished"), std::string::npos) << first;
    EXPECT_NE(first.find("Ad event: native ad loaded"), std::string::npos) << first;
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace fps::test
