// What a result screen pays: kills and headshots into coins, banked inside the activation, the
// label counted up in real time with one coin tick per step, and the screen's music.
#include <gtest/gtest.h>

#include <climits>

#include "ResultsFixture.h"

namespace fps::test {
namespace {

// One row sets the tally, the multiplier and the starting balance, and lists each label text
// expected, in order. An empty list means the label never changes and no coin sounds.
struct RewardCase {
    const char* name;
    int screen;  // 1 complete, 2 failed
    int kills;
    int headshots;
    int killMultiplier;
    int balance;
    int banked;  // the balance right after the activation
    std::vector<std::string> ticks;
    const char* music;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

// Lists the label texts after each step, without the starting value: `steps(0, 180, 10)` runs from
// "180" to "1800".
std::vector<std::string> steps(int from, int by, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(std::to_string(from + by * i));
    return out;
}

class CoinReward : public ResultsFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(CoinReward, BanksAtOnceAndCountsTheLabelInTicks) {
    const RewardCase& c = GetParam();
    build();
    world.store().setInt("haveCoins", c.balance);
    tally(c.kills, c.headshots);
    // Both handlers get the multiplier, since the row decides which of the two screens opens.
    complete->killMultiplier = c.killMultiplier;
    failed->killMultiplier = c.killMultiplier;
    // Taken right before the screen opens, so that the sound counts below start there.
    mark = audio->journalMark();
    show(c.screen);
    EXPECT_EQ(store("haveCoins"), c.banked) << "banked inside the activation";
    EXPECT_TRUE(logged("T_TC ")) << "the count is MMStats' own";
    EXPECT_EQ(label(c.screen, "Kills")->text, std::to_string(c.kills));
    EXPECT_EQ(label(c.screen, "Headshots")->text, std::to_string(c.headshots));
    EXPECT_EQ(played(c.music), 1);
    // The longest row has 11 ticks at 0.05 s, about 0.55 s, so 1.5 s also leaves time to catch a
    // tick too many.
    EXPECT_EQ(watch(coins(c.screen), 1.5), c.ticks);
    EXPECT_EQ(played("coin"), int(c.ticks.size())) << "one tick sound per step";
    EXPECT_EQ(store("haveCoins"), c.banked) << "the count-up banks nothing more";
}

// In the first row 3 kills at 400 and 1 headshot at 600 make 1800, so the balance goes from 10000
// to 11800 and the label climbs by 1800 / 10 = 180. In the last row the balance has room for only
// 1000 more and stops at INT_MAX, while the label still counts the full 1800.
INSTANTIATE_TEST_SUITE_P(
    Results, CoinReward,
    ::testing::Values(
        RewardCase{"ThreeKillsOneHeadshot", 1, 3, 1, 400, 10000, 11800, steps(0, 180, 10), "win"},
        RewardCase{"Nothing", 1, 0, 0, 400, 10000, 10000, {}, "win"},
        RewardCase{"FailedPaysLikeAWin", 2, 2, 0, 400, 10000, 10800, steps(0, 80, 10), "lose"},
        // 105 is no multiple of its step 10: 11 ticks, the last one of 5 lands the label on 105.
        RewardCase{"OddAmount", 1, 1, 0, 105, 10000, 10105,
                   {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "105"}, "win"},
        // Below 10 the step would be 0: steps of one.
        RewardCase{"BelowTen", 2, 1, 0, 5, 10000, 10005, steps(0, 1, 5), "lose"},
        RewardCase{"BalanceNearTheTopStopsThere", 1, 3, 1, 400, INT_MAX - 1000, INT_MAX, steps(0, 180, 10), "win"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsFixture, AHugeTallySaturatesInsteadOfWrapping) {
    build();
    // INT_MAX / 100 kills at 400 each come to about four times INT_MAX, so the reward itself has
    // to be capped before it is added to the balance.
    tally(INT_MAX / 100, INT_MAX / 100);
    show(1);
    EXPECT_EQ(complete->RewardedAmount, INT_MAX);
    EXPECT_EQ(store("haveCoins"), INT_MAX);
}

class CountUpPace : public ResultsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(CountUpPace, EndsInHalfARealSecondWhateverTheTimeScale) {
    build();
    tally(3, 1);
    // Activated directly so that the time scale is already changed when the first frame is
    // stepped.
    hud->Screens[1]->setActive(true);
    world.time().timeScale = GetParam();
    const double start = world.time().realtimeSinceStartup;
    double last = start;
    std::string shown = coins(1)->text;
    // The loop is bounded by real time, because scaled time hardly moves at 0.00001 and stands
    // still at 0. `last` keeps the moment of the latest label change, which is the end of the
    // count.
    while (world.time().realtimeSinceStartup < start + 1.5) {
        step(1);
        if (coins(1)->text != shown) {
            shown = coins(1)->text;
            last = world.time().realtimeSinceStartup;
        }
    }
    EXPECT_EQ(shown, "1800");
    EXPECT_NEAR(last - start, 0.5, 2 * kDt) << "ten waits of 0.05 real seconds";
}

INSTANTIATE_TEST_SUITE_P(Results, CountUpPace, ::testing::Values(0.00001f, 0.0f));

TEST_F(ResultsFixture, TheCountStartsFromWhatTheLabelShows) {
    build();
    tally(1, 0);
    // One kill pays 400, added to the 250 already shown: the label ends at 650.
    coins(2)->text = "250";
    show(2);
    stepSeconds(1.0);
    EXPECT_EQ(coins(2)->text, "650");
}

TEST_F(ResultsFixture, ALabelThatHoldsNoNumberCountsFromZero) {
    build();
    tally(1, 0);
    coins(1)->text = "coins";
    show(1);
    stepSeconds(1.0);
    EXPECT_EQ(coins(1)->text, "400");
}

TEST_F(ResultsFixture, WithoutALiveMMStatsTheScreenStillBanksAndCounts) {
    build();
    // The step after the destruction lets it take effect before the instance is checked.
    world.destroy(&stats->gameObject());
    step(1);
    ASSERT_FALSE(MMStats::Instance);
    tally(2, 0);
    mark = audio->journalMark();
    show(2);
    EXPECT_EQ(store("haveCoins"), 10800);
    stepSeconds(1.0);
    EXPECT_EQ(coins(2)->text, "800");
    EXPECT_EQ(played("coin"), 10);
}

TEST_F(ResultsFixture, LeavingTheScreenStopsTheCountButTheCoinsStayBanked) {
    build();
    tally(3, 1);
    show(1);
    // 0.12 s is far short of the ten waits of 0.05 s, so the screen closes in the middle of the
    // count.
    stepSeconds(0.12);
    hud->Screens[1]->setActive(false);
    const std::string left = coins(1)->text;
    stepSeconds(1.0);
    EXPECT_EQ(coins(1)->text, left);
    // Guards the check above: a count that had already finished would also stand still.
    EXPECT_NE(left, "1800");
    EXPECT_EQ(store("haveCoins"), 11800);
}

}  // namespace
}  // namespace fps::test
