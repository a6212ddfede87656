// What the complete screen opens and grants: the next level of a solo mission's environment, further
// environments by the levels open, the level's reward, and Next hidden after the last level.
#include <gtest/gtest.h>

#include "ResultsFixture.h"

namespace fps::test {
namespace {

// The saved count goes up by one only when the mode is 0, the scene is the one belonging to `env`,
// and `level` + 1 equals the count. Environment and level are indices from 0, whereas the keys
// start at `Env_1`, so env 2 is saved under `Env_3`.
struct UnlockCase {
    const char* name;
    int env;
    int level;
    int stored;  // the saved count of the environment before
    int mode;
    const char* scene;
    int expected;  // the saved count after (of the same key; ignored when env is outside 0..6)
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class LevelUnlock : public ResultsFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlock, RaisesTheCountOnlyForTheHighestOpenLevelOfASoloMission) {
    const UnlockCase& c = GetParam();
    build(c.scene);
    // Every key starts with the same count, so a raise written to the wrong environment shows up
    // in the loop below.
    for (int e = 1; e <= 7; ++e) world.store().setInt("Env_" + std::to_string(e), c.stored);
    select(c.mode, c.env, c.level);
    show(1);
    for (int e = 0; e < 7; ++e) {
        // For env 7 or -1 no key matches, so all seven must keep the stored count.
        const int want = e == c.env ? c.expected : c.stored;
        EXPECT_EQ(store("Env_" + std::to_string(e + 1)), want) << "Env_" << e + 1;
    }
    EXPECT_EQ(completeOff->activeSelf(), c.mode != 0) << "switched off in a solo mission only";
}

// In the first row level index 4 is the fifth level and 5 are open, so the count becomes 6. Level
// index 2 is only the third of 5 and changes nothing. The row with 60 shows that no upper limit is
// applied.
INSTANTIATE_TEST_SUITE_P(
    Results, LevelUnlock,
    ::testing::Values(UnlockCase{"HighestOpenLevel", 2, 4, 5, 0, "GamePlay_Env_3", 6},
                      UnlockCase{"EarlierLevel", 2, 2, 5, 0, "GamePlay_Env_3", 5},
                      UnlockCase{"FirstLevelOfTheFirstFront", 0, 0, 1, 0, "GamePlay_Env_1", 2},
                      UnlockCase{"LastFront", 6, 0, 1, 0, "GamePlay_Env_7", 2},
                      UnlockCase{"NoCap", 3, 59, 60, 0, "GamePlay_Env_4", 61},
                      UnlockCase{"SquadMode", 2, 4, 5, 1, "GamePlay_Env_3", 5},
                      UnlockCase{"FreeForAll", 2, 4, 5, 2, "GamePlay_Env_3", 5},
                      UnlockCase{"EnvironmentOutsideTheFronts", 7, 0, 1, 0, "GamePlay_Env_3", 0},
                      UnlockCase{"NegativeEnvironment", -1, 0, 1, 0, "GamePlay_Env_3", 0},
                      // A training run keeps the last environment selected: its end opens nothing.
                      UnlockCase{"Training", 0, 0, 1, 0, "WarhouseEnvironment", 1},
                      UnlockCase{"AnotherFrontsScene", 0, 0, 1, 0, "GamePlay_Env_2", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsFixture, TheSecondFrontLogsItsTestAndItsRaise) {
    build("GamePlay_Env_2");
    world.store().setInt("Env_2", 3);
    select(0, 1, 0);
    show(1);
    // "in" is logged when the second front's test is reached, "UPDATED" only when the count is
    // raised. The absence of the latter has to be checked before the second activation logs it.
    EXPECT_TRUE(logged("in"));
    EXPECT_FALSE(logged("UPDATED")) << "level index 0 is not the highest open of 3";
    // The screen must be switched off first, as its sequence runs on activation. Level index 2 is
    // then the third of 3 open levels, so the count rises to 4.
    hud->Screens[1]->setActive(false);
    select(0, 1, 2);
    show(1);
    EXPECT_TRUE(logged("UPDATED"));
    EXPECT_EQ(store("Env_2"), 4);
}

TEST_F(ResultsFixture, AShortSceneListOpensNoLevelAndSaysWhere) {
    build("GamePlay_Env_3");
    // Two names leave indices 0 and 1, so the lookup for environment 2 finds nothing. Mode, level
    // and count would otherwise allow a raise from 5 to 6.
    stats->envSceneName.resize(2);
    world.store().setInt("Env_3", 5);
    select(0, 2, 4);
    tally(1, 0);
    show(1);
    EXPECT_EQ(store("Env_3"), 5);
    EXPECT_TRUE(loggedContaining("envSceneName has no entry for selectedEnvID 2"));
    EXPECT_EQ(store("haveCoins"), 10400) << "the rest of the sequence runs";
    EXPECT_FALSE(completeOff->activeSelf());
}

// Each count is compared with 15 on its own: `Env_2` opens `isEnv_4`, `Env_3` opens `isEnv_5`, and
// `Env_4` opens both `isEnv_6` and `isEnv_7`. The rows with 14 and 15 sit on either side of the
// limit, and 16 and 20 show that higher counts open too.
struct EnvCase {
    const char* name;
    int env2, env3, env4;
    bool isEnv4, isEnv5, isEnv67;
};
void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentUnlock : public ResultsFixture, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(EnvironmentUnlock, EachThresholdOpensItsOwnFronts) {
    const EnvCase& c = GetParam();
    build();
    world.store().setInt("Env_2", c.env2);
    world.store().setInt("Env_3", c.env3);
    world.store().setInt("Env_4", c.env4);
    // Mode 1 also keeps the level unlock from changing the counts set above.
    select(1, 0, 0);  // in every mode
    show(1);
    // Only 1s are written: a front that stays shut keeps its key unwritten.
    auto opened = [&](const char* key) { return world.store().hasKey(key) && store(key) == 1; };
    // Tests for the key itself, since a stored 0 would not count as untouched.
    auto untouched = [&](const char* key) { return !world.store().hasKey(key); };
    EXPECT_TRUE(c.isEnv4 ? opened("isEnv_4") : untouched("isEnv_4"));
    EXPECT_TRUE(c.isEnv5 ? opened("isEnv_5") : untouched("isEnv_5"));
    EXPECT_TRUE(c.isEnv67 ? opened("isEnv_6") : untouched("isEnv_6"));
    EXPECT_TRUE(c.isEnv67 ? opened("isEnv_7") : untouched("isEnv_7"));
}

INSTANTIATE_TEST_SUITE_P(Results, EnvironmentUnlock,
                         ::testing::Values(EnvCase{"NoneYet", 14, 14, 14, false, false, false},
                                           EnvCase{"SecondFront", 15, 1, 1, true, false, false},
                                           EnvCase{"ThirdFront", 3, 15, 1, false, true, false},
                                           EnvCase{"FourthFrontAlone", 3, 3, 15, false, false, true},
                                           EnvCase{"SecondAndThird", 15, 20, 1, true, true, false},
                                           EnvCase{"SecondAndFourth", 16, 1, 15, true, false, true},
                                           EnvCase{"All", 15, 15, 15, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// `levels` and `kinds` are parallel lists: the position of the level in the first picks the kind
// in the second, and the kind then picks the icon. Kind 0 adds two grenades, kind 1 two health
// kits.
struct RewardKindCase {
    const char* name;
    std::vector<int> levels;
    std::vector<int> kinds;
    size_t iconCount;
    int level;
    int grenades, healthKits;  // added
    const char* text;
    const char* icon;
    bool popup;
    const char* error;  // a logged error containing this, or ""
};
void PrintTo(const RewardKindCase& c, std::ostream* os) { *os << c.name; }

class LevelReward : public ResultsFixture, public ::testing::WithParamInterface<RewardKindCase> {};

TEST_P(LevelReward, GrantsTheFirstMatchingEntrysKind) {
    const RewardKindCase& c = GetParam();
    build();
    // Replaces the fixture's table and cuts the icon list to the row's size, which is how the rows
    // with missing entries come about.
    complete->rewardedLevelCount = c.levels;
    complete->rewardType = c.kinds;
    complete->icons.resize(c.iconCount);
    // Starting from 1 rather than 0 shows that a reward is added to the stock and does not
    // overwrite it.
    world.store().setInt("haveGrenades", 1);
    world.store().setInt("haveHealthKit", 1);
    select(1, 5, c.level);  // neither mode nor environment is compared
    show(1);
    EXPECT_EQ(store("haveGrenades"), 1 + c.grenades);
    EXPECT_EQ(store("haveHealthKit"), 1 + c.healthKits);
    EXPECT_EQ(rewardText->text, c.text);
    EXPECT_EQ(spriteOf(rewardIcon), c.icon);
    EXPECT_EQ(rewardPopup->activeSelf(), c.popup);
    // A row that names no error demands that none was logged at all.
    if (*c.error) {
        EXPECT_TRUE(loggedContaining(c.error)) << c.error;
    } else {
        EXPECT_EQ(errorCount(), 0);
    }
    EXPECT_TRUE(logged("T_TC ")) << "the coins follow in any case";
}

// "configured" is what the text and icon hold when the reward leaves them alone. With levels {4,
// 9} and kinds {1, 0}, level 9 sits at position 1 and gives kind 0, grenades. If the kind is
// missing, the grant stops before the popup. If only the icon is missing, the kits, the text and
// the popup still come.
INSTANTIATE_TEST_SUITE_P(
    Results, LevelReward,
    ::testing::Values(
        RewardKindCase{"Grenades", {4, 9}, {1, 0}, 2, 9, 2, 0, "2 Grenades.", "grenade", true, ""},
        RewardKindCase{"HealthKits", {4, 9}, {1, 0}, 2, 4, 0, 2, "2 Health Kits.", "health_kit", true, ""},
        RewardKindCase{"NoEntry", {4, 9}, {1, 0}, 2, 5, 0, 0, "configured", "configured", false, ""},
        RewardKindCase{"FirstMatchWins", {9, 9}, {1, 0}, 2, 9, 0, 2, "2 Health Kits.", "health_kit", true, ""},
        RewardKindCase{"UnknownKindOpensThePopupOnly", {4, 9}, {1, 7}, 2, 9, 0, 0, "configured", "configured", true, ""},
        RewardKindCase{"KindsShorterThanLevels", {4, 9}, {1}, 2, 9, 0, 0, "configured", "configured", false,
                       "rewardType has no entry 1"},
        RewardKindCase{"NoIconForTheKind", {4, 9}, {1, 0}, 1, 4, 0, 2, "2 Health Kits.", "configured", true,
                       "icons has no entry 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsFixture, ALevelRewardIsGrantedAgainAtEveryCompletion) {
    build();
    select(0, 2, 9);
    show(1);
    hud->Screens[1]->setActive(false);
    show(1);
    // Two grenades for each of the two activations; nothing records that the level was already
    // rewarded.
    EXPECT_EQ(store("haveGrenades"), 4);
}

// Pairs a level index with whether the Next button stays visible.
class NextButton : public ResultsFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(NextButton, HidesAfterTheLastLevelOnly) {
    build();
    select(0, 2, GetParam().first);
    show(1);
    EXPECT_EQ(nextButton->activeSelf(), GetParam().second);
}

// The neighbours 40 and 42 both keep the button, so the test is for exactly 41 and not for a
// limit.
INSTANTIATE_TEST_SUITE_P(Results, NextButton,
                         ::testing::Values(std::pair{41, false}, std::pair{40, true}, std::pair{42, true}, std::pair{0, true}));

}  // namespace
}  // namespace fps::test
