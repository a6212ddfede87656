/*
 * Drives the menu's mode, level and team environment screens with saved counts and coin balances,
 * then checks buttons, labels, sounds, log lines and the store. A test usually opens the menu,
 * writes its keys, sets the selected mode, shows a screen and then clicks or plays. The order
 * matters because a screen reads the saved keys and the mode when it is shown, so values set later
 * are not reflected until the next showing. Results are read from three places: the scene objects,
 * the shared stats and the progress store. Where a test calls mark, the sound, log and error
 * counts that start there leave out the setup.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kits/shine/ShineEffect.h"
#include "menu/EnvSelectionScript.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MenuFixture.h"
#include "menu/ModeSelectionHandlerScript.h"

namespace fps::test {
namespace {

using Hub = MMHandler;

// Shortcuts shared by the suites below. The screens are looked up by path on every call, so the
// references stay right after openMenuWith has loaded the scene a second time, but the menu scene
// must be loaded when they are used.
class Selection : public MenuFixture {
protected:
    LevelSelectionHandler& levels() { return *comp<LevelSelectionHandler>(screenPath(Hub::LevelSelection)); }
    EnvSelectionScript& teamEnv() { return *comp<EnvSelectionScript>(screenPath(Hub::TeamEnvironment)); }
    // Puts the level screen up directly, without going through the mode screen. Everything is
    // switched off first so that activating the level screen is a real change of state and makes
    // it fill itself again, even when it was already showing. Set selectedMode before calling
    // this.
    void showLevels() {
        hub().BtnHomeClick();
        for (int i = 0; i < Hub::kScreenCount; ++i) hub().screen[size_t(i)]->setActive(false);
        hub().screen[Hub::LevelSelection]->setActive(true);
    }
    void showTeamEnvironments() {
        for (int i = 0; i < Hub::kScreenCount; ++i) hub().screen[size_t(i)]->setActive(false);
        hub().screen[Hub::TeamEnvironment]->setActive(true);
    }
    std::string coinLabel() { return text("/Menu/TopBar/CoinPill/Coins"); }
    // Searches the whole captured log for a fragment, regardless of mark, unlike loggedSinceMark,
    // which wants a full line and starts at the mark.
    long countContaining(const std::string& text) {
        const auto& lines = world().log().captured();
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
    }
};

// ---------------------------------------------------------------- mode screen

TEST_F(Selection, TheModeScreenAlwaysOpensOnSquadMode) {
    openMenu();
    auto& modes = *comp<ModeSelectionHandlerScript>(screenPath(Hub::ModeSelection));
    hub().BtnOnMapClick();
    EXPECT_EQ(stats().selectedMode, 1);
    click(screenPath(Hub::ModeSelection) + "/Modes/SOLO");
    // Choosing solo first gives the reopening below something to undo; without it the final check
    // for 1 would pass even if the mode were simply remembered.
    EXPECT_EQ(stats().selectedMode, 0);
    EXPECT_TRUE(modes.modeIsSelected[0]->activeSelf());
    EXPECT_FALSE(modes.modeIsSelected[1]->activeSelf());
    hub().BtnHomeClick();
    hub().BtnOnMapClick();
    EXPECT_EQ(stats().selectedMode, 1);
    EXPECT_TRUE(modes.modeIsSelected[1]->activeSelf());
    EXPECT_FALSE(modes.modeIsSelected[0]->activeSelf());
}

// ---------------------------------------------------------------- level screen

struct LevelCase {
    // The count may lie outside 1 to 20. The open levels are the count clamped to that range and
    // the chosen index is one less: -3 gives 1 open and index 0, 5 gives 5 and 4, 99 gives 20 and
    // 19.
    int saved;      ///< "Env_1"
    int open;       ///< level buttons open
    int selected;   ///< MMStats.selectedLevelID
};

class LevelScreen : public Selection, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelScreen, OpensLevelsByTheSavedCountAndPreselectsTheHighest) {
    const LevelCase& c = GetParam();
    openMenuWith([&](ProgressStore& s) { s.setInt("Env_1", c.saved); });
    // Solo mode has to be set before the showing, since in squad mode the screen leaves the level
    // buttons untouched.
    stats().selectedMode = 0;
    mark();
    showLevels();
    LevelSelectionHandler& l = levels();
    // Stops the test here if the list has another size, because the loop below indexes all twenty
    // entries.
    ASSERT_EQ(l.btnLevels.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        bool open = i < c.open;
        EXPECT_EQ(l.btnLevels[size_t(i)]->interactable, open) << "level " << i + 1;
        EXPECT_EQ(l.btnLocks[size_t(i)]->activeSelf(), !open) << "level " << i + 1;
        // Sprite 1 is the open look and sprite 0 the locked one.
        EXPECT_EQ(l.btnLevels[size_t(i)]->gameObject().getComponent<Image>()->sprite, l.btnLevelSprites[open ? 1 : 0]);
        EXPECT_EQ(l.isSelectedLevels[size_t(i)]->activeSelf(), i == c.selected) << "level " << i + 1;
    }
    EXPECT_EQ(stats().selectedLevelID, c.selected);
    EXPECT_EQ(stats().selectedEnvID, 0);
    EXPECT_TRUE(loggedSinceMark("Solo Mode"));
    // The comparison is for the exact line, so the two spaces before the 0 count.
    EXPECT_TRUE(loggedSinceMark(std::to_string(c.saved) + " ENV_id  0"));
    EXPECT_TRUE(loggedSinceMark("Env_1 " + std::to_string(c.saved)));
    // Level 1 is open whatever the count, so what is shown chosen is what Play starts; a count
    // below 1 says so, once for the two reads of one showing.
    const std::string warning = "saved 'Env_1' holds " + std::to_string(c.saved) + " open levels; level 1 is shown open";
    // Checks both directions: the warning must appear for -3 and 0, and must be absent for 1 and
    // above.
    EXPECT_EQ(world().log().hasContaining(warning), c.saved < 1);
    EXPECT_LE(countContaining(warning), 1);
    EXPECT_EQ(store().getInt("Env_1"), c.saved) << "the saved count is left as it is";
}

// A value of the wrong type is treated like a count below 1: level 1 opens, index 0 is chosen, and
// the stored text survives instead of being overwritten by a number.
TEST_F(Selection, ALevelCountSavedAsTextShowsLevelOneOpenAndIsLeftAlone) {
    openMenuWith([&](ProgressStore& s) { s.setString("Env_1", "many"); });
    stats().selectedMode = 0;
    showLevels();
    LevelSelectionHandler& l = levels();
    for (size_t i = 0; i < l.btnLevels.size(); ++i) EXPECT_EQ(l.btnLevels[i]->interactable, i == 0) << "level " << i + 1;
    EXPECT_EQ(stats().selectedLevelID, 0);
    EXPECT_TRUE(world().log().hasContaining("saved 'Env_1' is not an int count of open levels; level 1 is shown open"));
    EXPECT_EQ(store().getString("Env_1"), "many");
}

INSTANTIATE_TEST_SUITE_P(SavedCounts, LevelScreen,
                         ::testing::Values(LevelCase{-3, 1, 0}, LevelCase{0, 1, 0}, LevelCase{1, 1, 0},
                                           LevelCase{5, 5, 4}, LevelCase{20, 20, 19}, LevelCase{21, 20, 19},
                                           LevelCase{99, 20, 19}),
                         [](const auto& info) {
                             // GoogleTest accepts no minus sign in a parameter name, so -3 becomes
                             // Minus3.
                             int v = info.param.saved;
                             return (v < 0 ? "Minus" : "") + std::to_string(std::abs(v));
                         });

// One saved count and whether it opens fronts 4 and 5. The limit is strict, so 15 does not open
// them and 16 does. A high count in Env_4 does not open them either.
struct ThresholdCase {
    const char* key;
    int value;
    bool opens;
};

class EnvironmentThresholds : public Selection, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(EnvironmentThresholds, MoreThanFifteenLevelsOpenFrontsFourAndFive) {
    const ThresholdCase& c = GetParam();
    openMenuWith([&](ProgressStore& s) { s.setInt(c.key, c.value); });
    showLevels();
    LevelSelectionHandler& l = levels();
    EXPECT_EQ(store().getInt("isEnv_4"), c.opens ? 1 : 0);
    EXPECT_EQ(store().getInt("isEnv_5"), c.opens ? 1 : 0);
    for (int i = 0; i < 7; ++i) {
        // Indexes 0 to 2 are open in every case, 3 and 4 only when the threshold is passed, and 5
        // and 6 stay locked.
        bool open = i < 3 || (c.opens && i < 5);
        EXPECT_EQ(l.btnEnv[size_t(i)]->interactable, open) << "front " << i + 1;
        EXPECT_EQ(l.envLocks[size_t(i)]->activeSelf(), !open) << "front " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, EnvironmentThresholds,
                         ::testing::Values(ThresholdCase{"Env_1", 15, false}, ThresholdCase{"Env_1", 16, true},
                                           ThresholdCase{"Env_2", 15, false}, ThresholdCase{"Env_2", 16, true},
                                           ThresholdCase{"Env_3", 16, true}, ThresholdCase{"Env_4", 20, false}),
                         [](const auto& info) {
                             // The key is part of the name because the same value occurs under
                             // several keys, and names within a suite must be unique, as in
                             // Env_1_16 and Env_2_16.
                             return std::string(info.param.key) + "_" + std::to_string(info.param.value);
                         });

TEST_F(Selection, ChoosingAFrontShowsItsTextsAndTheShineStaysOnTheFirst) {
    openMenuWith([](ProgressStore& s) { s.setInt("Env_3", 4); });
    stats().selectedMode = 0;
    showLevels();
    LevelSelectionHandler& l = levels();
    // Starts away from zero so that the check for 0 below proves the click moved the list.
    l.levelHolderContent->setLocalPosition(Vec3(0, 120, 0));  // scrolled down
    mark();
    click(screenPath(Hub::LevelSelection) + "/EnvList/Env_3");
    EXPECT_EQ(stats().selectedEnvID, 2);
    EXPECT_EQ(l.envText->text, l.envDescription[2]);
    for (auto& label : l.levelDesText) EXPECT_EQ(label->text, l.envName[2]);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(l.envHighter[size_t(i)]->activeSelf(), i == 2);
        EXPECT_EQ(l.EnvCheck[size_t(i)]->sprite, l.checksSprites[i == 2 ? 1 : 0]);
        // The shine does not follow the choice: front index 2 is selected here, yet the effect is
        // enabled on index 0 alone.
        EXPECT_EQ(l.btnEnv[size_t(i)]->gameObject().getComponent<ShineEffect>()->enabled(), i == 0);
    }
    EXPECT_FLOAT_EQ(l.levelHolderContent->localPosition().y, 0.0f) << "the list scrolls back to its start";
    // The level is chosen from the new front's own count: Env_3 holds 4, so the highest open index
    // is 3.
    EXPECT_EQ(stats().selectedLevelID, 3);
    EXPECT_EQ(played("ui_click_2"), 1);
    EXPECT_EQ(played("ui_env_click"), 1);
}

TEST_F(Selection, InSquadModeTheLevelButtonsStayAsTheyWere) {
    openMenu();
    stats().selectedMode = 1;
    mark();
    showLevels();
    // The spelling must match what the screen logs, since whole lines are compared.
    EXPECT_TRUE(loggedSinceMark("Squard Mode"));
    for (auto& b : levels().btnLevels) EXPECT_FALSE(b->interactable);
}

TEST_F(Selection, LevelClicksSelectAndLeavingRelocks) {
    openMenuWith([](ProgressStore& s) { s.setInt("Env_1", 8); });
    stats().selectedMode = 0;
    showLevels();
    // Marked after the showing, so the sound counts below belong to the one level click.
    mark();
    click(screenPath(Hub::LevelSelection) + "/Levels/Viewport/Grid/Level_3");
    EXPECT_EQ(stats().selectedLevelID, 2);
    EXPECT_TRUE(levels().isSelectedLevels[2]->activeSelf());
    EXPECT_FALSE(levels().isSelectedLevels[7]->activeSelf());
    EXPECT_EQ(played("ui_click_3"), 1);
    EXPECT_EQ(played("ui_level_click"), 1);
    std::string why;
    // Eight levels are open, so the ninth must refuse. The button is called directly because the
    // click helper fails the test on a refusal.
    EXPECT_FALSE(comp<Button>(screenPath(Hub::LevelSelection) + "/Levels/Viewport/Grid/Level_9")->scriptClick(why));
    // Going home locks all twenty levels again, including the eight that were open.
    hub().BtnHomeClick();
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_FALSE(levels().btnLevels[i]->interactable);
        EXPECT_TRUE(levels().btnLocks[i]->activeSelf());
    }
}

TEST_F(Selection, PlayLoadsTheFrontsMissionBehindAFillingBar) {
    openMenuWith([](ProgressStore& s) { s.setInt("Env_2", 3); });
    stats().selectedMode = 0;
    showLevels();
    // The argument is a zero-based index, so 1 is the front saved under Env_2; its count of 3
    // preselects level index 2.
    levels().OnEnvClickByID(1);
    hub().OnBtnPlayClick();
    EXPECT_TRUE(shown("/Menu/LevelLoading"));
    // The reference turns false once the loaded mission replaces the menu and the image is
    // destroyed, which ends the loop. The fill is read before each step, so the last value kept is
    // the one from just before the switch, and it must be full.
    Ref<Image> bar(comp<Image>("/Menu/LevelLoading/Bar/Fill"));
    float fill = 0;
    while (bar) {
        fill = bar->fillAmount();
        step();
    }
    EXPECT_FLOAT_EQ(fill, 1.0f);
    EXPECT_EQ(world().scenes().activeSceneName(), "GamePlay_Env_2");
    EXPECT_EQ(stats().selectedEnvID, 1);
    EXPECT_EQ(stats().selectedLevelID, 2);
}

TEST_F(Selection, AFrontWithoutAMissionSceneIsReported) {
    openMenu();
    showLevels();
    // There are seven fronts, indexes 0 to 6, so 9 has no mission. Triggering it must log one
    // error and leave the loading panel closed.
    stats().selectedEnvID = 9;
    mark();
    levels().TriggerGameplyaScene();
    EXPECT_EQ(errorsSinceMark(), 1);
    EXPECT_FALSE(shown("/Menu/LevelLoading"));
}

// ---------------------------------------------------------------- team environments and the fee

struct FeeCase {
    const char* name;
    int balance;
    bool chargesFee;  ///< a team match can be played from the lobby
    bool covered;     ///< the balance holds the fee: the lobby opens
};

class TeamFee : public Selection, public ::testing::WithParamInterface<FeeCase> {};

// The balance check and the charge are separate. With 499 the screen stays and shows the message
// even if no fee would be taken; with 2000 and no charge the lobby opens and the balance stays
// 2000; with exactly 500 and a charge it drops to 0.
TEST_P(TeamFee, IsChargedOnlyWhenTheBalanceHoldsItAndAMatchCanBePlayed) {
    const FeeCase& c = GetParam();
    openMenuWith([&](ProgressStore& s) { s.setInt("haveCoins", c.balance); });
    showTeamEnvironments();
    teamEnv().chargesFee = c.chargesFee;
    hub().OnBtnPlayClick();  // environment 1: 500 coins
    bool charged = c.covered && c.chargesFee;
    EXPECT_EQ(store().getInt("haveCoins"), charged ? c.balance - 500 : c.balance);
    EXPECT_EQ(hub().shownScreen(), c.covered ? Hub::Lobby : Hub::TeamEnvironment);
    EXPECT_EQ(shown(screenPath(Hub::TeamEnvironment) + "/NotEnoughCoins"), !c.covered);
}

INSTANTIATE_TEST_SUITE_P(Balances, TeamFee,
                         ::testing::Values(FeeCase{"equal", 500, true, true}, FeeCase{"less", 499, true, false},
                                           FeeCase{"more", 2000, true, true},
                                           FeeCase{"equalWithoutAMatch", 500, false, true},
                                           FeeCase{"lessWithoutAMatch", 499, false, false},
                                           FeeCase{"moreWithoutAMatch", 2000, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selection, TheMenuAsShippedTakesTheFeeOnceOnTheWayToTheLobby) {
    openMenuWith([](ProgressStore& s) { s.setInt("haveCoins", 2000); });
    EXPECT_TRUE(teamEnv().chargesFee);
    showTeamEnvironments();
    click(screenPath(Hub::TeamEnvironment) + "/Cards/Env_3");
    click(screenPath(Hub::TeamEnvironment) + "/PlayBtn");
    EXPECT_EQ(hub().shownScreen(), Hub::Lobby);
    stepSeconds(1.0);
    EXPECT_EQ(store().getInt("haveCoins"), 500);
    EXPECT_EQ(coinLabel(), "500");
    // No mark was set, so this counts from the start of the journal: ten coin sounds for one fee
    // of 1500.
    EXPECT_EQ(played("sfx_coin"), 10);
    // The lobby filling and its start button take nothing more.
    stepSeconds(1.6);
    click(screenPath(Hub::Lobby) + "/StartBtn");
    EXPECT_EQ(store().getInt("haveCoins"), 500);
}

TEST_F(Selection, TheWeaponScreensSquadPlayRefusesAFeeBoughtAwaySinceTheChoice) {
    openMenuWith([](ProgressStore& s) { s.setInt("haveCoins", 3000); });
    showTeamEnvironments();
    teamEnv().chargesFee = true;
    click(screenPath(Hub::TeamEnvironment) + "/Cards/Env_4");  // 2500, affordable now
    // Affordability is checked again at Play against the stored balance. The 2500 chosen earlier
    // no longer fits into 1000, so nothing is taken and the player is sent back to the environment
    // screen with the message.
    store().setInt("haveCoins", 1000);                      // then spent in the store
    for (int i = 0; i < Hub::kScreenCount; ++i) hub().screen[size_t(i)]->setActive(i == Hub::Weapons);
    stats().selectedMode = 1;
    hub().OnBtnPlayClick();
    EXPECT_EQ(store().getInt("haveCoins"), 1000);
    EXPECT_EQ(hub().shownScreen(), Hub::TeamEnvironment);
    EXPECT_TRUE(shown(screenPath(Hub::TeamEnvironment) + "/NotEnoughCoins"));
}

TEST_F(Selection, AnUnaffordableFrontShowsTheMessageAndKeepsTheChoice) {
    openMenu();
    showTeamEnvironments();
    click(screenPath(Hub::TeamEnvironment) + "/Cards/Env_3");
    // Fixes the first choice before the refused one, so the unchanged amount, front and border
    // below show that the refusal left it alone.
    ASSERT_EQ(teamEnv().playAmount, 1500);
    mark();
    click(screenPath(Hub::TeamEnvironment) + "/Cards/Env_7");  // 15000 > 10000
    EXPECT_TRUE(shown(screenPath(Hub::TeamEnvironment) + "/NotEnoughCoins"));
    EXPECT_EQ(teamEnv().playAmount, 1500);
    EXPECT_EQ(stats().selectedEnvID, 2);
    EXPECT_TRUE(shown(screenPath(Hub::TeamEnvironment) + "/Cards/Env_3/Border"));
    EXPECT_FALSE(shown(screenPath(Hub::TeamEnvironment) + "/Cards/Env_7/Border"));
    EXPECT_EQ(played("ui_click_1"), 1);
    click(screenPath(Hub::TeamEnvironment) + "/NotEnoughCoins/OkBtn");
    EXPECT_FALSE(shown(screenPath(Hub::TeamEnvironment) + "/NotEnoughCoins"));
}

// The stored balance and the label part ways here: the store holds the final 500 at once, while
// the label walks down from 2000 with a sound per tick.
TEST_F(Selection, TheFeeCountsDownInTenRealTimeTicksAfterTheScreenCloses) {
    openMenuWith([](ProgressStore& s) { s.setInt("haveCoins", 2000); });
    showTeamEnvironments();
    teamEnv().chargesFee = true;
    click(screenPath(Hub::TeamEnvironment) + "/Cards/Env_3");
    EXPECT_TRUE(world().log().has("1500 Play Amount"));
    // With scaled time stopped, the countdown can only advance on real time.
    world().time().timeScale = 0.0f;
    mark();
    click(screenPath(Hub::TeamEnvironment) + "/PlayBtn");
    EXPECT_EQ(store().getInt("haveCoins"), 500) << "the balance drops at once";
    EXPECT_EQ(hub().shownScreen(), Hub::Lobby);
    EXPECT_EQ(coinLabel(), "2000");
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        step();
        // Records the label only when it changes, so the sixty frames, one second in all, collapse
        // into the sequence of distinct values.
        if (seen.empty() || seen.back() != coinLabel()) seen.push_back(coinLabel());
    }
    std::vector<std::string> want{"2000"};
    // Each tick takes a tenth of the 1500 fee: 1850, 1700 and so on down to 500, eleven entries
    // including the starting 2000.
    for (int k = 1; k <= 10; ++k) want.push_back(std::to_string(2000 - 150 * k));
    EXPECT_EQ(seen, want);
    EXPECT_EQ(played("sfx_coin"), 10);
}

}  // namespace
}  // namespace fps::test
