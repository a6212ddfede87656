/*
 * Checks a leaderboard provider that answers a request with generated players after a set number
 * of frames. The request tests install a provider with their own latency and failure rate, ask on
 * behalf of a board component and step the world until nothing is waiting. Answers are gathered in
 * a vector, which shows how many arrived as well as what they held.
 */
#include <gtest/gtest.h>

#include <thread>

#include "kits/leaderboard/LeaderboardPopulation.h"
#include "kits/leaderboard/LeaderboardProvider.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

class Provider : public WorldFixture {
protected:
    Provider() {
        // Registers the class before the scene text names it.
        HookProbe::staticClass();
        loadScene(R"({"objects": [{"name": "Board", "components": [{"class": "HookProbe", "label": "b"}]}]})");
        board = world.findObject("/Board")->getComponent<HookProbe>();
    }
    LeaderboardProvider& install(int latency, double failureRate) {
        LeaderboardTuning t;
        t.latencyFrames = latency;
        t.failureRate = failureRate;
        t.population = 150;
        return world.addService(std::make_unique<LeaderboardProvider>(t, 7));
    }
    // Builds the same record on each call, so a test can make it again and look for it in an
    // answer.
    LeaderboardQuery query() {
        LeaderboardQuery q;
        q.own = {56, "Sergeant", 4, 2500, 40};
        return q;
    }
    int ask(LeaderboardProvider& p, std::vector<LeaderboardAnswer>& got) {
        // The callback keeps a reference to `got`, so the vector has to outlive the request. The
        // board is passed as the request's owner.
        return p.request(Ref<Component>(board), query(), [&got, this](LeaderboardAnswer a) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got.push_back(std::move(a));
        });
    }
    /// Steps until the provider has nothing waiting (or a generous bound).
    void settle(LeaderboardProvider& p) {
        // The bound keeps a provider that stays waiting from hanging the run; the caller's checks
        // then report the failure.
        for (int i = 0; i < 2000 && p.waiting(); ++i) step();
    }
    HookProbe* board = nullptr;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(Provider, DeliversAfterTheLatencyOnTheMainThreadWithTheOwnRecord) {
    auto& p = install(30, 0.0);
    std::vector<LeaderboardAnswer> got;
    ask(p, got);
    step(30);
    EXPECT_TRUE(got.empty()) << "delivered before its latency";
    settle(p);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].ok);
    // 150 generated players plus the player's own record.
    EXPECT_EQ(got[0].entries.size(), 151u);
    EXPECT_EQ(std::count(got[0].entries.begin(), got[0].entries.end(), query().own), 1);
}

TEST_F(Provider, TheSameSeedMakesTheSamePlayers) {
    const auto a = makeLeaderboardPopulation(11, 150, query());
    const auto b = makeLeaderboardPopulation(11, 150, query());
    // Only the seed differs from the two calls above, so the difference must come from it.
    const auto c = makeLeaderboardPopulation(12, 150, query());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const auto& e : a) {
        EXPECT_GE(e.playerFlagID, 0);
        EXPECT_LT(e.playerFlagID, query().flagCount);
        EXPECT_LE(e.playerHeadshots, e.playerKills);
    }
}

struct FailureCase {
    double rate;
    bool ok;
};

class ProviderFailures : public Provider, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProviderFailures, AFailedRequestIsDeliveredAsAFailureWithoutRecords) {
    auto& p = install(5, GetParam().rate);
    std::vector<LeaderboardAnswer> got;
    ask(p, got);
    settle(p);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ok, GetParam().ok);
    EXPECT_EQ(got[0].entries.empty(), !GetParam().ok);
}

// Rates of 0 and 1 leave nothing to chance, so each row has one certain outcome.
INSTANTIATE_TEST_SUITE_P(Rates, ProviderFailures, ::testing::Values(FailureCase{0.0, true}, FailureCase{1.0, false}));

TEST_F(Provider, OnlyTheLatestRequestIsDelivered) {
    auto& p = install(10, 0.0);
    std::vector<LeaderboardAnswer> first, second;
    ask(p, first);
    // Four of the ten latency frames have passed, so the first request is still pending when the
    // second replaces it.
    step(4);
    ask(p, second);
    settle(p);
    // Gives the replaced request ample time to turn up if it were still alive.
    step(30);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(p.deliveries(), 1);
}

TEST_F(Provider, ABoardDestroyedBeforeDeliveryGetsNothing) {
    auto& p = install(10, 0.0);
    std::vector<LeaderboardAnswer> got;
    ask(p, got);
    step(2);
    // The board goes at frame 2 of 10. The provider has to stop waiting even though it delivers
    // nothing.
    world.destroy(world.findObject("/Board"));
    settle(p);
    step(30);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(p.waiting());
    EXPECT_EQ(p.deliveries(), 0);
}

}  // namespace
}  // namespace fps::test
