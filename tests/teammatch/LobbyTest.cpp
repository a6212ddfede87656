/*
 * Drives the team lobby through the real menu: how both rosters are drawn from the bot pool, how
 * their rows appear, the countdown and the start of the match. Showing the lobby makes the rosters
 * at once, then fills the rows over nearly three seconds and writes names and flags to MMStats for
 * the match to use. Tests that change the pool or the row holders do so on an open lobby and then
 * reopen it, as the change takes effect when the panel is next shown. Reseeding the world's random
 * source before opening makes a draw repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "menu/MenuFixture.h"
#include "platform/SceneManager.h"
#include "teammatch/TDMPlayersHandlerScript.h"

namespace fps::test {
namespace {

constexpr const char* kLobby = "/Menu/Screens/Lobby";

// Starts the menu from a store with enough coins to enter and flag 4 selected, which the player's
// own record is expected to carry.
class Lobby : public MenuFixture {
protected:
    void SetUp() override {
        openMenuWith([](ProgressStore& s) {
            s.setInt("MMT", 1);
            s.setInt("MMTutorial", 1);
            s.setInt("isTDMT", 1);
            s.setInt("haveCoins", 12000);
            s.setInt("SelectedFlagID", 4);
        });
    }
    /// The squad road from the hub: mode screen, weapons, battlefield, lobby.
    TDMPlayersHandlerScript* open() {
        click("/Menu/Screens/Home/HomeMenu/PlayBtn");
        click("/Menu/Screens/ModeSelection/PlayBtn");
        click("/Menu/Screens/Weapons/NextBtn");
        EXPECT_EQ(hub().shownScreen(), MMHandler::Lobby);
        return lobby();
    }
    TDMPlayersHandlerScript* lobby() { return comp<TDMPlayersHandlerScript>(kLobby); }
    // Leaves for the home screen and walks the same road back, so the lobby is hidden and shown
    // again. Edits made to its component, such as a replaced BOTS list, survive the trip.
    TDMPlayersHandlerScript* reopen() {
        hub().BtnHomeClick();
        return open();
    }
    // Builds a row's scene path, or that of one part in it: row('B', 2, "Name") gives
    // "/Menu/Screens/Lobby/TeamB/Row_2/Name".
    std::string row(char team, int r, const char* part = nullptr) {
        std::string p = std::string(kLobby) + "/Team" + team + "/Row_" + std::to_string(r);
        return part ? p + "/" + part : p;
    }
    int rowsShown(char team) {
        int n = 0;
        for (int r = 0; r < 4; ++r) n += shown(row(team, r));
        return n;
    }
    // Uses at(), so an id outside the menu's flags throws in the test and does not read past the
    // list.
    SpriteRef flagSprite(int id) { return hub().flagsSprites.at(size_t(id)); }
};

// Team A varies from two to four members while team B is always four. Forty seeds are tried so
// that the size limits hold across many draws and each of the three sizes turns up at least once.
TEST_F(Lobby, MakesUpBothTeamsWithThePlayerSecondInTeamA) {
    std::set<size_t> sizesSeen;
    for (int seed = 1; seed <= 40; ++seed) {
        world().random().reseed(std::uint64_t(seed));
        store().setInt("haveCoins", 12000);  // every way in takes the fee
        TDMPlayersHandlerScript* h = seed == 1 ? open() : reopen();
        ASSERT_NE(h, nullptr);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_GE(h->TeamAPlayers.size(), 2u);
        ASSERT_LE(h->TeamAPlayers.size(), 4u);
        // playerInTeamA counts the members besides one: a value of 3 means a team of four.
        EXPECT_EQ(h->TeamAPlayers.size(), size_t(h->playerInTeamA + 1));
        sizesSeen.insert(h->TeamAPlayers.size());
        const PlayerInfo& own = *h->TeamAPlayers[1];
        EXPECT_EQ(own.playerID, 56);
        EXPECT_EQ(own.playerName, "Captain");
        EXPECT_EQ(own.playerFlagSprite, flagSprite(4));
        EXPECT_EQ(own.playerKills, 0);
        EXPECT_EQ(own.playerDeaths, 0);
        ASSERT_EQ(h->TeamBPlayers.size(), 4u);
        // Every other member is one of the pool's records itself, not a copy.
        auto inPool = [&](const std::shared_ptr<PlayerInfo>& p) {
            for (const auto& b : h->BOTS)
                if (b == p) return true;
            return false;
        };
        for (size_t i = 0; i < h->TeamAPlayers.size(); ++i) {
            // Index 1 is the player, whose record is made for the lobby and does not come from the
            // pool.
            if (i != 1) {
                EXPECT_TRUE(inPool(h->TeamAPlayers[i])) << "team A member " << i;
            }
        }
        for (const auto& p : h->TeamBPlayers) EXPECT_TRUE(inPool(p));
    }
    EXPECT_EQ(sizesSeen, (std::set<size_t>{2, 3, 4}));
}

TEST_F(Lobby, StartButtonHiddenUntilTeamBIsShown) {
    EXPECT_FALSE(obj(std::string(kLobby) + "/StartBtn")->activeSelf());
    open();
    EXPECT_FALSE(shown(std::string(kLobby) + "/StartBtn"));
    EXPECT_EQ(rowsShown('A') + rowsShown('B'), 0);
}

// A pool of one bot forces every draw to repeat it. Comparing the shared pointers compares
// addresses, so these checks fail for a copy with equal contents, and the change to 22 kills at
// the end shows what sharing means for the other entries.
TEST_F(Lobby, ABotDrawnTwiceIsOneSharedRecord) {
    TDMPlayersHandlerScript* h = open();
    auto only = std::make_shared<PlayerInfo>(3, "Lone", flagSprite(9));
    only->playerKills = 21;
    only->playerDeaths = 8;
    h->BOTS = {only};
    // The first opening has already drawn its teams from the old pool, so the lobby must be shown
    // again to draw from the new one.
    h = reopen();
    stepSeconds(3.0);
    for (size_t i = 0; i < h->TeamAPlayers.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(h->TeamAPlayers[i], only);
        }
    }
    for (const auto& p : h->TeamBPlayers) EXPECT_EQ(p, only);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(text(row('B', r, "Name")), "Lone");
        EXPECT_EQ(text(row('B', r, "Kills")), "21");
        EXPECT_EQ(text(row('B', r, "Deaths")), "8");
        EXPECT_EQ(comp<Image>(row('B', r, "Flag"))->overrideSprite, flagSprite(9));
    }
    // One record: a change made through one entry shows through every other.
    h->TeamBPlayers[0]->playerKills = 22;
    EXPECT_EQ(h->TeamBPlayers[3]->playerKills, 22);
    EXPECT_EQ(h->TeamAPlayers[0]->playerKills, 22);
}

TEST_F(Lobby, ShownTwiceMakesUpOneFreshRosterAndCountsFromFive) {
    TDMPlayersHandlerScript* h = open();
    stepSeconds(3.5);  // the teams are shown, the countdown is at 2
    // The counter runs one below the number on screen: the first tick, at 1 s, shows 5 and leaves
    // 4, so the third, at 3 s, shows 3 and leaves 2.
    EXPECT_EQ(h->counter, 2);
    h = reopen();
    EXPECT_EQ(h->counter, 5);
    EXPECT_EQ(rowsShown('A') + rowsShown('B'), 0);
    EXPECT_FALSE(shown(std::string(kLobby) + "/StartBtn"));
    stepSeconds(3.05);
    // The first visit had already written its rosters to MMStats. Sizes that match one roster show
    // that the second visit replaced the lists and did not append to them.
    EXPECT_EQ(stats().TeamANames.size(), h->TeamAPlayers.size());
    EXPECT_EQ(stats().TeamBNames.size(), 4u);
    EXPECT_EQ(h->counter, 2);
}

// By 3 s all rows are filled. The index is the link between the three places: entry i of the team,
// row i on screen and entry i in MMStats must name the same member, with the player at 1.
TEST_F(Lobby, WritesTheRostersIntoMMStatsInRowOrder) {
    TDMPlayersHandlerScript* h = open();
    stepSeconds(3.0);
    ASSERT_EQ(stats().TeamANames.size(), h->TeamAPlayers.size());
    ASSERT_EQ(stats().TeamAFlagSprites.size(), h->TeamAPlayers.size());
    ASSERT_EQ(stats().TeamBNames.size(), 4u);
    ASSERT_EQ(stats().TeamBFlagSprites.size(), 4u);
    for (size_t i = 0; i < h->TeamAPlayers.size(); ++i) {
        EXPECT_EQ(stats().TeamANames[i], h->TeamAPlayers[i]->playerName);
        EXPECT_EQ(stats().TeamAFlagSprites[i], h->TeamAPlayers[i]->playerFlagSprite);
        EXPECT_EQ(text(row('A', int(i), "Name")), h->TeamAPlayers[i]->playerName);
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stats().TeamBNames[i], h->TeamBPlayers[i]->playerName);
        EXPECT_EQ(stats().TeamBFlagSprites[i], h->TeamBPlayers[i]->playerFlagSprite);
    }
    EXPECT_EQ(stats().TeamANames[1], "Captain");
    EXPECT_EQ(text(row('A', 1, "Kills")), "0");
    EXPECT_EQ(text(row('A', 1, "Deaths")), "0");
    EXPECT_EQ(comp<Image>(row('A', 1, "Flag"))->overrideSprite, flagSprite(4));
}

// The rows wait in real time and the countdown in game time, so a slowed or paused game fills the
// teams at the same pace but holds the count.
struct TimelineCase {
    float timeScale;
    double at;          ///< real seconds since the lobby was shown
    int teamBRows;
    int teamARows;      ///< for a team A of four
    bool start;
    const char* count;  ///< the countdown's text
};

// Each case is a snapshot of the rows, the start button and the countdown at one moment under one
// time scale.
class LobbyTimeline : public Lobby, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(LobbyTimeline, RowsInRealTimeCountdownInGameTime) {
    const TimelineCase c = GetParam();
    // A seed whose team A has four members.
    TDMPlayersHandlerScript* h = nullptr;
    // Team A's size is random and the table expects four members, so seeds are tried until one
    // gives that. The limit keeps the search finite and the ASSERT after it reports a search that
    // failed.
    for (std::uint64_t seed = 1; seed < 50; ++seed) {
        world().random().reseed(seed);
        h = seed == 1 ? open() : reopen();
        if (h->TeamAPlayers.size() == 4) break;
    }
    ASSERT_EQ(h->TeamAPlayers.size(), 4u);
    // The scale is set only after the lobby is open, so the walk through the menu runs at normal
    // speed.
    world().time().timeScale = c.timeScale;
    stepSeconds(c.at);
    SCOPED_TRACE("scale " + std::to_string(c.timeScale) + " at " + std::to_string(c.at));
    EXPECT_EQ(rowsShown('B'), c.teamBRows);
    EXPECT_EQ(rowsShown('A'), c.teamARows);
    EXPECT_EQ(shown(std::string(kLobby) + "/StartBtn"), c.start);
    EXPECT_EQ(text(std::string(kLobby) + "/Countdown/Time"), c.count);
}

// At half speed, 2.05 real seconds are 1.025 game seconds: the rows stand at three and two, but
// the countdown has only just shown its 5. The nearly stopped case fills every row and never
// starts counting. The start button appears with team B's fourth row, before team A is complete.
INSTANTIATE_TEST_SUITE_P(Scales, LobbyTimeline, ::testing::Values(
    TimelineCase{1.0f, 0.55, 0, 0, false, ""},
    TimelineCase{1.0f, 0.65, 1, 0, false, ""},
    TimelineCase{1.0f, 1.05, 1, 1, false, "5 Sec."},
    TimelineCase{1.0f, 2.45, 4, 3, true, "4 Sec."},
    TimelineCase{1.0f, 2.85, 4, 4, true, "4 Sec."},
    TimelineCase{1.0f, 5.05, 4, 4, true, "1 Sec."},
    TimelineCase{0.5f, 1.05, 1, 1, false, ""},
    TimelineCase{0.5f, 2.05, 3, 2, false, "5 Sec."},
    TimelineCase{0.5f, 2.85, 4, 4, true, "5 Sec."},
    TimelineCase{0.00001f, 2.85, 4, 4, true, ""}));

TEST_F(Lobby, CountsDownWithATickAndStartsTheMatchASecondAfterOne) {
    open();
    mark();
    // Ticks fall at 1, 2, 3, 4 and 5 s, so 5.9 s holds five of them and is still short of the
    // start at 6 s.
    stepSeconds(5.9);
    EXPECT_EQ(played("ui_timer_tick"), 5);
    EXPECT_EQ(text(std::string(kLobby) + "/Countdown/Time"), "1 Sec.");
    EXPECT_FALSE(shown("/Menu/LoadingScreen"));
    EXPECT_EQ(world().scenes().activeSceneName(), "MM");
    stepSeconds(0.15);
    // The load is under way (its screen up) or already done.
    EXPECT_TRUE(shown("/Menu/LoadingScreen") || world().scenes().activeSceneName() == "MultiPlayer");
    stepSeconds(2.0);
    EXPECT_EQ(world().scenes().activeSceneName(), "MultiPlayer");
}

TEST_F(Lobby, StartStartsTheMatchAtOnce) {
    open();
    // Long enough for team B's fourth row and with it the button, but well before the countdown
    // would start the match by itself.
    stepSeconds(2.45);
    click(std::string(kLobby) + "/StartBtn");
    EXPECT_TRUE(shown("/Menu/LoadingScreen"));
    stepSeconds(2.0);
    EXPECT_EQ(world().scenes().activeSceneName(), "MultiPlayer");
}

TEST_F(Lobby, AnEmptyPoolMakesNoTeamButStillOffersStart) {
    TDMPlayersHandlerScript* h = open();
    h->BOTS.clear();
    // The mark is set after the first, normal opening, so only errors from the visit with an empty
    // pool are counted.
    mark();
    h = reopen();
    EXPECT_EQ(errorsSinceMark(), 1);
    EXPECT_TRUE(h->TeamAPlayers.empty());
    EXPECT_TRUE(h->TeamBPlayers.empty());
    // One step is enough for the button here, since there are no rows to wait for. Without it the
    // player would be left with no teams and no way to start early.
    step();
    EXPECT_TRUE(shown(std::string(kLobby) + "/StartBtn"));
    stepSeconds(3.0);
    EXPECT_EQ(rowsShown('A') + rowsShown('B'), 0);
    EXPECT_TRUE(stats().TeamANames.empty());
    EXPECT_TRUE(stats().TeamBNames.empty());
}

// Team B keeps its four members when only two row holders are left. The two without a row are
// still written to MMStats, and the shortage is logged once, not once per member.
TEST_F(Lobby, TooFewRowsLogOnceAndTheMembersStillPlay) {
    TDMPlayersHandlerScript* h = open();
    h->teamBPlayerDataHolder.resize(2);
    mark();
    h = reopen();
    stepSeconds(3.0);
    EXPECT_EQ(errorsSinceMark(), 1);
    EXPECT_EQ(rowsShown('B'), 2);
    EXPECT_EQ(stats().TeamBNames.size(), 4u);
}

// The bad id is stored before the lobby opens because the player's record is made on showing. The
// record still exists, with a null flag, and the fault is logged once.
TEST_F(Lobby, AFlagIdOutsideTheFlagsShowsNoFlagAndSaysWhich) {
    store().setInt("SelectedFlagID", 99);
    mark();
    TDMPlayersHandlerScript* h = open();
    EXPECT_EQ(errorsSinceMark(), 1);
    EXPECT_EQ(h->TeamAPlayers[1]->playerFlagSprite, nullptr);
}

// Shows the same panel in the match scene, where it must draw no teams and run no countdown: after
// three seconds both rosters are empty and the counter is still 5. It does pick up the MMStats
// instance.
TEST_F(Lobby, OutsideTheMenuSceneOnlyHidesStart) {
    ASSERT_TRUE(world().scenes().loadSceneNow("MultiPlayer"));
    step();
    SceneObject* panel = world().instantiate(world().scenes().templateByName("menu/screens/Lobby"));
    ASSERT_NE(panel, nullptr);
    SceneObject* startBtn = panel->find("StartBtn");
    ASSERT_NE(startBtn, nullptr);
    // The button is switched on while the panel is still inactive, so finding it off afterwards
    // proves that showing the panel hid it.
    startBtn->setActive(true);
    panel->setActive(true);
    auto* h = panel->getComponent<TDMPlayersHandlerScript>();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(startBtn->activeSelf());
    stepSeconds(3.0);
    EXPECT_TRUE(h->TeamAPlayers.empty());
    EXPECT_TRUE(h->TeamBPlayers.empty());
    EXPECT_EQ(h->counter, 5);
    EXPECT_EQ(h->msh.get(), MMStats::Instance.get());
}

}  // namespace
}  // namespace fps::test
