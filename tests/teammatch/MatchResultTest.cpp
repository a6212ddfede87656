// The team match's result screen: the banner, coins and cues per result, the rows sorted by kills,
// the match count, and the real-time countdown that loads the next environment.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "foundation/MMStats.h"
#include "mission/HudFixture.h"
#include "platform/SceneObject.h"
#include "support/SceneSwitchCounter.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/TDMVictoryDefeatScript.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

// The position in these lists is the member's id. build() also uses it for the deaths, so a sorted
// row still tells where its member came from.
const std::vector<std::string> kTeamA = {"Ace", "Captain", "Blaze", "Dusk"};
const std::vector<std::string> kTeamB = {"Echo", "Fang", "Ghost", "Hex"};

// Sets up a finished match and its result screen by hand. A test calls build() once, adjusts what
// it needs, then show() activates the screen, which is when the result is worked out. After that
// rows(), cues() and saved() read back what was shown, played and stored.
class MatchResult : public HudFixture {
protected:
    MatchResult() {
        // A build list of two scenes: this one and the match the countdown loads.
        dir = fs::temp_directory_path() / ("fps_tdm_result_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // fully written before the scene list is pointed at the directory.
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Result", "MultiPlayer"]})";
        std::ofstream(dir / "scenes/Result.json") << R"({"objects": []})";
        std::ofstream(dir / "scenes/MultiPlayer.json") << R"({"objects": [{"name": "NextMatch"}]})";
        world.scenes().setContentDir(dir.string());
    }
    // Removes the scene files when the test ends, whether it passed or not.
    ~MatchResult() override { fs::remove_all(dir); }

    /// The match as it ends: records with these kills (deaths 10 + position), the totals, and the
    /// screen built hidden with `rowsA` and `rowsB` rows.
    void build(std::vector<int> killsA, std::vector<int> killsB, int totalA, int totalB, size_t rowsA = 4, size_t rowsB = 4) {
        // A failed ASSERT in here leaves build() only, and the calling test goes on.
        ASSERT_TRUE(world.scenes().loadSceneNow("Result"));
        makeSoundBoard();
        board->missionCompleteFailedClips = {namedClip("win_music"), namedClip("loss_music")};
        board->matchWinVO = {namedClip("win_vo")};
        board->matchLossVO = {namedClip("loss_vo")};
        board->timerTik = namedClip("tick", 0.05f);
        board->tdmSlam = namedClip("slam");
        board->apperingSFX = {namedClip("slide")};
        // The rosters must be filled before the manager takes its first step below, because that
        // step turns them into records. Names added later would get none.
        stats = world.createObject("Stats")->addComponent<MMStats>();
        for (size_t i = 0; i < killsA.size(); ++i) {
            stats->TeamANames.push_back(kTeamA[i]);
            stats->TeamAFlagSprites.push_back(namedSprite("flag_" + kTeamA[i]));
        }
        for (size_t i = 0; i < killsB.size(); ++i) {
            stats->TeamBNames.push_back(kTeamB[i]);
            stats->TeamBFlagSprites.push_back(namedSprite("flag_" + kTeamB[i]));
        }
        stats->selectedEnvID = 3;
        manager = world.createObject("Manager")->addComponent<DTMManagerScript>();
        step();  // the manager builds the records from the rosters
        ASSERT_EQ(manager->teamAplayersData.size(), killsA.size());
        ASSERT_EQ(manager->teamBplayersData.size(), killsB.size());
        for (size_t i = 0; i < killsA.size(); ++i) {
            manager->teamAplayersData[i]->playerKills = killsA[i];
            // Deaths encode the original position: team A counts from 10 and team B from 20, so
            // the row "Captain 9 11" can only be the member at index 1.
            manager->teamAplayersData[i]->playerDeaths = 10 + int(i);
        }
        for (size_t i = 0; i < killsB.size(); ++i) {
            manager->teamBplayersData[i]->playerKills = killsB[i];
            manager->teamBplayersData[i]->playerDeaths = 20 + int(i);
        }
        manager->TeamAKills = totalA;
        manager->TeamBKills = totalB;
        matchUi = world.createObject("PauseBtn");
        screenObj = world.createObject("Screen");
        // The object is switched off before the component is added, so the result does not run
        // while its references are still empty. Everything below is wired on a sleeping screen.
        screenObj->setActive(false);
        screen = screenObj->addComponent<TDMVictoryDefeatScript>();
        screen->dtmManager = manager;
        banner = world.createObject("Banner", screenObj)->addComponent<Image>();
        // The sprite the banner starts with. The result is expected in overrideSprite, so the two
        // can be told apart.
        banner->sprite = namedSprite("configured");
        screen->taG = banner;
        // The order matters: index 0 is the win, 1 the loss and 2 the draw.
        screen->tagsSprites = {namedSprite("banner_win"), namedSprite("banner_loss"), namedSprite("banner_draw")};
        addRows('A', rowsA);
        addRows('B', rowsB);
        screen->teamAtotalKills = label("TotalA");
        screen->teamBtotalKills = label("TotalB");
        screen->timer = label("Timer");
        screen->objToDisable = {Ref<SceneObject>(matchUi)};
        loadingObj = world.createObject("Loading", screenObj);
        loadingObj->setActive(false);
        screen->loadingScreen = loadingObj;
        screen->loadingBar = world.createObject("Bar", loadingObj)->addComponent<Image>();
        // Both baselines are taken last, so errors and sounds from the setup itself are not held
        // against the result.
        errorsBefore = errorCount();
        mark = audio->journalMark();
    }
    void show() { screenObj->setActive(true); }
    // Without a parent the label goes under the screen, so it is hidden and destroyed together
    // with it.
    Label* label(const std::string& name, SceneObject* parent = nullptr) {
        return world.createObject(name, parent ? parent : screenObj)->addComponent<Label>();
    }
    void addRows(char team, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            SceneObject* row = world.createObject(std::string("Row") + team + std::to_string(k), screenObj);
            // Rows begin hidden, so a row that is active after show() was filled by the result.
            row->setActive(false);
            const bool a = team == 'A';
            (a ? screen->TeamAListHolder : screen->TeamBListHolder).emplace_back(row);
            (a ? screen->teamAPlayersName : screen->teamBPlayersName).emplace_back(label("Name", row));
            (a ? screen->teamAPlayerskill : screen->teamBPlayerskill).emplace_back(label("Kills", row));
            (a ? screen->teamAPlayersDeaths : screen->teamBPlayersDeaths).emplace_back(label("Deaths", row));
            (a ? screen->TeamAPlayerFlags : screen->TeamBPlayerFlags).emplace_back(world.createObject("Flag", row)->addComponent<Image>());
        }
    }
    /// What team A's or B's rows show, row by row: "name kills deaths flag", shown rows only.
    std::vector<std::string> rows(char team) const {
        const bool a = team == 'A';
        const auto& holders = a ? screen->TeamAListHolder : screen->TeamBListHolder;
        std::vector<std::string> out;
        for (size_t k = 0; k < holders.size(); ++k) {
            // Hidden rows are left out without a gap, so the list's length is the number of rows
            // shown.
            if (!holders[k]->activeSelf()) continue;
            const Image* flag = (a ? screen->TeamAPlayerFlags : screen->TeamBPlayerFlags)[k].get();
            out.push_back((a ? screen->teamAPlayersName : screen->teamBPlayersName)[k]->text + " " +
                          (a ? screen->teamAPlayerskill : screen->teamBPlayerskill)[k]->text + " " +
                          (a ? screen->teamAPlayersDeaths : screen->teamBPlayersDeaths)[k]->text + " " +
                          (flag->sprite ? flag->sprite->name : "-"));
        }
        return out;
    }
    /// The result's clips in the order they started.
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        // Only entries after the mark from build() count. Ticks are left out because they belong
        // to the countdown and would blur the order of the result's own clips.
        for (const AudioJournalEntry& e : audio->entriesSince(mark))
            if (e.clip != "tick") out.push_back(e.clip);
        return out;
    }
    int saved(const std::string& key) { return world.store().getInt(key); }

    fs::path dir;
    MMStats* stats = nullptr;
    DTMManagerScript* manager = nullptr;
    SceneObject* matchUi = nullptr;
    SceneObject* screenObj = nullptr;
    SceneObject* loadingObj = nullptr;
    TDMVictoryDefeatScript* screen = nullptr;
    Image* banner = nullptr;
    int errorsBefore = 0;
};

// One finished match and all that its screen should do. The kills set the order of the rows, while
// the two totals alone decide between win, loss and draw.
struct ResultCase {
    const char* name;
    std::vector<int> killsA, killsB;
    int totalA, totalB;
    const char* banner;
    int coins;
    std::vector<std::string> cues;
    const char* logLine;
    std::vector<std::string> rowsA, rowsB;
};
// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// dumping its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultTable : public MatchResult, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTable, ShowsTheResultPaysItAndListsBothTeamsByKills) {
    const ResultCase& c = GetParam();
    build(c.killsA, c.killsB, c.totalA, c.totalB);
    // Starting from 1000 coins and 2 matches shows that the result adds to the stored values and
    // does not overwrite them.
    world.store().setInt("haveCoins", 1000);
    world.store().setInt("isTDMPlayed", 2);
    show();
    EXPECT_EQ(saved("haveCoins"), 1000 + c.coins);
    EXPECT_EQ(saved("isTDMPlayed"), 3);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    ASSERT_TRUE(banner->overrideSprite);
    EXPECT_EQ(banner->overrideSprite->name, c.banner);
    EXPECT_EQ(cues(), c.cues);
    EXPECT_TRUE(logged(c.logLine));
    EXPECT_EQ(rows('A'), c.rowsA);
    EXPECT_EQ(rows('B'), c.rowsB);
    EXPECT_EQ(screen->teamAtotalKills->text, std::to_string(c.totalA));
    EXPECT_EQ(screen->teamBtotalKills->text, std::to_string(c.totalB));
    // The starting text ends in a full stop, while the counts that follow, such as "9 Sec", do
    // not.
    EXPECT_EQ(screen->timer->text, "10 Sec.");
    EXPECT_FALSE(matchUi->activeSelf()) << "the match interface, the pause button with it, is hidden";
    EXPECT_EQ(errorCount(), errorsBefore);
}

// A win pays 5000, a loss 2500 and a draw 3500. Among equal kills the lower member index comes
// first, as in the loss, where Echo, Fang and Ghost share 9 behind Hex with 12.
INSTANTIATE_TEST_SUITE_P(
    Result, ResultTable,
    ::testing::Values(
        // Ace and Blaze tie on 3: they keep member order.
        ResultCase{"Win", {3, 9, 3, 5}, {4, 1, 7, 0}, 20, 12, "banner_win", 5000, {"win_music", "win_vo"}, "you Win!",
                   {"Captain 9 11 flag_Captain", "Dusk 5 13 flag_Dusk", "Ace 3 10 flag_Ace", "Blaze 3 12 flag_Blaze"},
                   {"Ghost 7 22 flag_Ghost", "Echo 4 20 flag_Echo", "Fang 1 21 flag_Fang", "Hex 0 23 flag_Hex"}},
        // The voice line first: the result music then stops the effects channel.
        ResultCase{"Loss", {0, 2}, {9, 9, 9, 12}, 2, 45, "banner_loss", 2500, {"loss_vo", "loss_music"}, "you Lose!",
                   {"Captain 2 11 flag_Captain", "Ace 0 10 flag_Ace"},
                   {"Hex 12 23 flag_Hex", "Echo 9 20 flag_Echo", "Fang 9 21 flag_Fang", "Ghost 9 22 flag_Ghost"}},
        ResultCase{"DrawPlaysTheWinMusic", {5, 5, 5}, {15, 0, 0, 0}, 15, 15, "banner_draw", 3500, {"win_music"}, "you Draw!",
                   {"Ace 5 10 flag_Ace", "Captain 5 11 flag_Captain", "Blaze 5 12 flag_Blaze"},
                   {"Echo 15 20 flag_Echo", "Fang 0 21 flag_Fang", "Ghost 0 22 flag_Ghost", "Hex 0 23 flag_Hex"}},
        // The totals decide, not the rows: the team that lost the kill race by records still wins.
        ResultCase{"TotalsDecide", {1, 1}, {8, 8, 8, 8}, 3, 2, "banner_win", 5000, {"win_music", "win_vo"}, "you Win!",
                   {"Ace 1 10 flag_Ace", "Captain 1 11 flag_Captain"},
                   {"Echo 8 20 flag_Echo", "Fang 8 21 flag_Fang", "Ghost 8 22 flag_Ghost", "Hex 8 23 flag_Hex"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchResult, TheSortedListsAreTheManagersRecordsThemselves) {
    build({1, 4}, {2, 0, 3, 1}, 5, 6);
    show();
    ASSERT_EQ(screen->TeamAPlayers.size(), 2u);
    // Pointers are compared, so a copied record with the same values would fail. Kills of 1 and 4
    // put index 1 before index 0, and for team B the 3 kills at index 2 come first.
    EXPECT_EQ(screen->TeamAPlayers[0], manager->teamAplayersData[1]);
    EXPECT_EQ(screen->TeamAPlayers[1], manager->teamAplayersData[0]);
    EXPECT_EQ(screen->TeamBPlayers[0], manager->teamBplayersData[2]);
    EXPECT_EQ(manager->teamAplayersData[0]->playerName, "Ace") << "the manager's own order is left alone";
}

TEST_F(MatchResult, CoinsSaturateAtTheTop) {
    build({1, 1}, {0, 0, 0, 0}, 2, 0);
    // Only 100 short of the largest int, so adding the win's 5000 would overflow. The stored value
    // must stop at INT_MAX instead.
    world.store().setInt("haveCoins", INT_MAX - 100);
    show();
    EXPECT_EQ(saved("haveCoins"), INT_MAX);
}

// Switching the screen off and on pays 5000 twice, counts two matches and sets the countdown back
// to 10. Whatever shows the screen must therefore activate it just once per match.
TEST_F(MatchResult, EachActivationRepeatsTheResult) {
    build({1, 1}, {0, 0, 0, 0}, 2, 0);
    world.store().setInt("haveCoins", 0);
    show();
    screenObj->setActive(false);
    show();
    EXPECT_EQ(saved("isTDMPlayed"), 2);
    EXPECT_EQ(saved("haveCoins"), 10000);
    EXPECT_EQ(screen->counter, 10);
}

TEST_F(MatchResult, FewerRowsThanMembersIsOneErrorNamingTheRows) {
    // Team B has four members but two rows, so only the two with the most kills appear: Hex with 8
    // and Ghost with 7.
    build({1, 2, 3, 4}, {5, 6, 7, 8}, 10, 26, 4, 2);
    show();
    EXPECT_EQ(rows('B'), (std::vector<std::string>{"Hex 8 23 flag_Hex", "Ghost 7 22 flag_Ghost"}));
    EXPECT_EQ(rows('A').size(), 4u);
    EXPECT_EQ(errorCount(), errorsBefore + 1);
    EXPECT_TRUE(loggedContaining("TeamBListHolder has 2 rows for 4 members"));
    // Team B leads 26 to 10, and the loss is still paid after the row error.
    EXPECT_EQ(saved("haveCoins"), 2500) << "the rest of the result still happens";
}

TEST_F(MatchResult, RowsOfAbsentMembersStayHidden) {
    build({3, 1}, {1, 1, 1, 1}, 4, 4);
    show();
    EXPECT_EQ(rows('A').size(), 2u);
    EXPECT_FALSE(screen->TeamAListHolder[2]->activeSelf());
    EXPECT_FALSE(screen->TeamAListHolder[3]->activeSelf());
}

TEST_F(MatchResult, ABannerListTooShortKeepsTheBannerAndSaysSo) {
    build({1, 1}, {4, 0, 0, 0}, 2, 4);
    // Only the win banner is left, so the loss at index 1 has no sprite. The banner then keeps its
    // configured picture, and the coins are paid all the same.
    screen->tagsSprites.resize(1);
    show();
    EXPECT_FALSE(banner->overrideSprite);
    EXPECT_TRUE(loggedContaining("tagsSprites has no entry 1"));
    EXPECT_EQ(saved("haveCoins"), 2500);
}

// Each number stands for three real seconds: the text turns to 9 at 3 s and to 0 at 30 s. Time is
// stopped by the result, so only a countdown on real time can get there.
TEST_F(MatchResult, CountsDownInRealTimeAndLoadsTheNextEnvironmentAfterThirtySeconds) {
    build({1, 1}, {0, 0, 0, 0}, 2, 0);
    SceneSwitchCounter& switches = SceneSwitchCounter::addTo(world);
    show();
    ASSERT_EQ(world.time().timeScale, 0.0f);
    std::vector<std::string> shown;
    // The initial "10 Sec." is taken as already seen, which is why the expected list begins with
    // 9.
    std::string last = screen->timer->text;
    const double start = world.time().realtimeSinceStartup;
    // The 40 s limit ends the loop if the countdown stalls, and the comparison of texts below then
    // fails instead of the test hanging.
    while (last != "0 Sec" && world.time().realtimeSinceStartup - start < 40) {
        step();
        // Records a text only when it changes and updates `last` in the same expression, so the
        // many frames between two counts add nothing.
        if (screen->timer->text != last) shown.push_back(last = screen->timer->text);
        if (last == "9 Sec") {
            EXPECT_GE(world.time().realtimeSinceStartup - start, 3.0 - 1e-6);
        }
        // Until zero is shown, neither the environment nor the scene may change; checking this on
        // each frame catches an early advance that the final values would hide.
        if (last != "0 Sec") {
            EXPECT_EQ(stats->selectedEnvID, 3) << "at " << last;
            EXPECT_EQ(switches.switches, 0);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9 Sec", "8 Sec", "7 Sec", "6 Sec", "5 Sec", "4 Sec", "3 Sec", "2 Sec",
                                               "1 Sec", "0 Sec"}));
    // Frames do not have to fall exactly on a count, so two frames of slack are allowed.
    EXPECT_NEAR(world.time().realtimeSinceStartup - start, 30.0, 2 * kDt);
    // One tick for each change of the text, from 9 down to 0.
    EXPECT_EQ(played("tick"), 10);
    EXPECT_EQ(stats->selectedEnvID, 4) << "environment 3 is followed by 4";
    EXPECT_TRUE(loadingObj->activeSelf());
    // The screen and its scene go with the switch: only the world is looked at from here.
    for (int frames = 0; frames < 30 && world.scenes().activeSceneName() != "MultiPlayer"; ++frames) step();
    EXPECT_EQ(world.scenes().activeSceneName(), "MultiPlayer");
    EXPECT_NE(world.findObject("/NextMatch"), nullptr);
    EXPECT_EQ(switches.switches, 1);
}

TEST_F(MatchResult, TheButtonAndTheCountdownsEndAdvanceTwiceAndLoadOnce) {
    build({1, 1}, {0, 0, 0, 0}, 2, 0);
    SceneSwitchCounter& switches = SceneSwitchCounter::addTo(world);
    stats->selectedEnvID = 5;
    show();
    // Two calls stand for two triggers arriving together. Each moves the environment on, from 5 to
    // 6 and then round to 1, but the scene switch is counted once.
    screen->BtnNextTDMMatch();
    screen->BtnNextTDMMatch();
    EXPECT_EQ(stats->selectedEnvID, 1) << "5 → 6 → 1";
    // The load is not finished when the calls return, so thirty frames are run before the active
    // scene is read.
    for (int frames = 0; frames < 30; ++frames) step();
    EXPECT_EQ(world.scenes().activeSceneName(), "MultiPlayer");
    EXPECT_EQ(switches.switches, 1);
}

// Values up to 5 go up by one and 6 wraps to 1, with 0 leading into the cycle as well. Values
// outside it, such as 7, 12 and -1, come back unchanged.
TEST(EnvironmentRotation, SixGoesBackToOneOthersUpToFiveGoUp) {
    const std::pair<int, int> cases[] = {{6, 1}, {3, 4}, {0, 1}, {5, 6}, {1, 2}, {7, 7}, {-1, -1}, {12, 12}};
    for (auto [from, to] : cases) EXPECT_EQ(TDMVictoryDefeatScript::nextEnvironment(from), to) << from;
}

TEST_F(MatchResult, TheBannerEventsAndTheAdBindingPlayTheirCues) {
    // The screen is never shown here: the methods are called directly on the hidden component, so
    // the result's own music and voice lines cannot mix with the two cues expected.
    build({1, 1}, {0, 0, 0, 0}, 2, 0);
    screen->TriggerTDMSlam();
    screen->TriggerTDMSlide();
    screen->TriggerAdsByID(3);  // no ad manager in this scene: nothing happens
    EXPECT_EQ(cues(), (std::vector<std::string>{"slam", "slide"}));
    EXPECT_EQ(errorCount(), errorsBefore);
}

}  // namespace
}  // namespace fps::test
