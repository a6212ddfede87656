/*
 * Checks how the ranking handler turns a leaderboard answer into two sorted boards, the player's
 * own panel, the saved ranks and the error panel. Some tests open the screen, cancel the request
 * this starts and pass a made-up answer straight to `receive`; the others let the provider answer,
 * or take the network or the scene away. Results are read back from the scene objects and the
 * progress store. The handler is fetched only after the rank button was clicked, so each test
 * begins with `open()`.
 */
#include <gtest/gtest.h>

#include "kits/leaderboard/LeaderboardProvider.h"
#include "menu/MenuFixture.h"
#include "platform/Application.h"
#include "ranking/RankSystemHandler.h"

namespace fps::test {
namespace {

constexpr const char* kScreen = "/Menu/Screens/Leaderboards";
const std::string kKills = std::string(kScreen) + "/KillsBoard";
const std::string kHeads = std::string(kScreen) + "/HeadshotsBoard";

class Boards : public MenuFixture {
protected:
    // The name and flag match the own record built by `board()`. The counts 2500 and 40 differ
    // from that record's, which end in 5, so a test can tell the saved count from the provider's.
    void SetUp() override {
        openMenuWith([](ProgressStore& s) {
            s.setInt("MMT", 1);
            s.setString("PlayerName", "Sergeant");
            s.setInt("SelectedFlagID", 4);
            s.setInt("PlayerKills", 2500);
            s.setInt("PlayerHeadshots", 40);
        });
    }
    // Goes through the hub's button as a player would, then returns whatever instance is
    // registered. The pointer may be null, and the handler stays owned elsewhere.
    RankSystemHandler* open() {
        hub().BtnOnRankClick();
        return RankSystemHandler::Instance.get();
    }
    LeaderboardProvider& provider() { return *world().service<LeaderboardProvider>(); }
    // Children already marked destroyed are skipped, so leftovers of an earlier fill cannot
    // inflate the count.
    int rows(const std::string& board) {
        int n = 0;
        for (SceneObject* c : obj(board + "/Holder/Viewport/Content")->children()) n += !c->destroyed();
        return n;
    }
    // Places count from 1: place 1 is the object `Rank_1`.
    std::string row(const std::string& board, int place, const char* part) {
        return text(board + "/Holder/Viewport/Content/Rank_" + std::to_string(place) + "/" + part);
    }
};

/// 150 players whose kills and headshots fall from 3000 down; the player's own record sits at the
/// given places of each order (a count one above the player that would follow).
LeaderboardAnswer board(int ownKillsPlace, int ownHeadshotsPlace) {
    LeaderboardAnswer a;
    a.ok = true;
    // Kills and headshots are equal and 10 apart: P0 has 3000, P1 has 2990, P149 has 1510.
    for (int i = 0; i < 150; ++i) a.entries.push_back({i, "P" + std::to_string(i), i % 16, 3000 - 10 * i, 3000 - 10 * i});
    // Adding 5 puts the own count strictly between two neighbours, so no tie can blur the place.
    // For place 2 it is 3000 - 10 + 5 = 2995, below P0 and above P1. For place 150 it is 1515,
    // between P148 with 1520 and P149 with 1510. The leading 56 is also P56's, so a lookup by that
    // field alone could find the wrong record.
    LeaderboardEntry own{56, "Sergeant", 4, 3000 - 10 * (ownKillsPlace - 1) + 5, 3000 - 10 * (ownHeadshotsPlace - 1) + 5};
    // Inserted mid-list, away from its sorted place in each case used, so the expected ranks come
    // out only if the handler sorts. The answer then holds 151 records.
    a.entries.insert(a.entries.begin() + 75, own);
    return a;
}

// One row gives the place in each order, the ranks expected in the store and the medal on the
// kills board, where 1 is gold, 2 silver and 3 bronze.
struct PlaceCase {
    int killsPlace, headshotsPlace;
    int savedKillRank, savedHeadshotRank;
    int killBadge;  ///< 0: none
};

class OwnPlaces : public Boards, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(OwnPlaces, SaveTheRanksAndShowTheOwnBadge) {
    // 77 is a marker: no case has it as a place, so finding it afterwards means the rank was not
    // written.
    store().setInt("PlayerKillRank", 77);
    store().setInt("PlayerHeadshotRank", 77);
    RankSystemHandler* h = open();
    ASSERT_NE(h, nullptr);
    // Drops the request that opening started, so the answer given below is the only one the
    // handler gets.
    provider().cancel();
    const PlaceCase c = GetParam();
    h->receive(board(c.killsPlace, c.headshotsPlace));
    step(2);
    EXPECT_EQ(store().getInt("PlayerKillRank"), c.savedKillRank);
    EXPECT_EQ(store().getInt("PlayerHeadshotRank"), c.savedHeadshotRank);
    EXPECT_EQ(text(kKills + "/Own/Rank"), std::to_string(c.savedKillRank));
    EXPECT_EQ(text(kKills + "/Own/Name"), "Sergeant");
    EXPECT_EQ(text(kKills + "/Own/Count"), "2500");  // the saved career count, not the provider's
    EXPECT_EQ(text(kHeads + "/Own/Count"), "40");
    const char* medals[] = {"Gold", "Silver", "Bronze"};
    // Exactly one medal may show. With badge 2 only Silver matches m + 1, and with 0 none does.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(shown(kKills + "/Own/" + medals[m]), c.killBadge == m + 1) << medals[m];
    EXPECT_EQ(shown(kKills + "/Own/Flair"), c.killBadge != 0);
    EXPECT_TRUE(shown(kKills + "/Own"));
    EXPECT_FALSE(shown(std::string(kScreen) + "/ErrorPanel"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnPlaces,
                         ::testing::Values(PlaceCase{2, 2, 2, 2, 2}, PlaceCase{1, 40, 1, 40, 1}, PlaceCase{3, 100, 3, 100, 3},
                                           PlaceCase{42, 5, 42, 5, 0},
                                           // Beyond 100 rows only the kills rank follows the record.
                                           PlaceCase{150, 150, 150, 77, 0}));

TEST_F(Boards, HundredRowsSortedHighestFirstTiesInTheProvidersOrderBadgesOnTheFirstThree) {
    RankSystemHandler* h = open();
    provider().cancel();
    LeaderboardAnswer a;
    a.ok = true;
    // 37 shares no factor with 500, so the 150 kill counts are all different and below 500. The
    // tie made next at 900 is therefore the only one, and it is at the top. Headshots run from 0
    // to 6 and tie heavily.
    for (int i = 0; i < 150; ++i) a.entries.push_back({i, "P" + std::to_string(i), 0, (i * 37) % 500, i % 7});
    a.entries[10].playerKills = a.entries[20].playerKills = 900;  // a tie at the top
    h->receive(a);
    step(2);
    EXPECT_EQ(rows(kKills), 100);
    EXPECT_EQ(rows(kHeads), 100);
    EXPECT_EQ(row(kKills, 1, "Name"), "P10");
    EXPECT_EQ(row(kKills, 2, "Name"), "P20");
    EXPECT_EQ(row(kKills, 1, "Rank"), "1");
    EXPECT_EQ(row(kKills, 100, "Rank"), "100");
    EXPECT_NE(world().findObject(kKills + "/Holder/Viewport/Content/Rank_100"), nullptr);
    // Starts above every count in the data, so place 1 passes and each later row is compared with
    // the one before it.
    int last = 1 << 30;
    for (int p = 1; p <= 100; ++p) {
        const int count = std::stoi(row(kKills, p, "Count"));
        EXPECT_LE(count, last) << "place " << p;
        last = count;
    }
    // Headshot ties keep the provider's order: P6 is the first with 6.
    EXPECT_EQ(row(kHeads, 1, "Name"), "P6");
    const char* medals[] = {"Gold", "Silver", "Bronze"};
    // Place 4 is included to prove that the medals stop after the third row.
    for (int p = 1; p <= 4; ++p)
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(shown(kKills + "/Holder/Viewport/Content/Rank_" + std::to_string(p) + "/" + medals[m]), p == m + 1)
                << "place " << p << " " << medals[m];
    EXPECT_FALSE(shown(kKills + "/Loading"));
    EXPECT_TRUE(comp<Button>(std::string(kScreen) + "/RefreshBtn")->interactable);
}

// An empty but successful answer opens no panel, two records do, and three are enough.
struct ShortCase {
    int records;
    bool panel;
};

class FewRecords : public Boards, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(FewRecords, FewerThanThreeRowsShowTheNoDataMessage) {
    RankSystemHandler* h = open();
    provider().cancel();
    LeaderboardAnswer a;
    a.ok = true;
    for (int i = 0; i < GetParam().records; ++i) a.entries.push_back({i, "P" + std::to_string(i), 0, i, i});
    h->receive(a);
    step(2);
    EXPECT_EQ(shown(std::string(kScreen) + "/ErrorPanel"), GetParam().panel);
    if (GetParam().panel) {
        // Entry 1 of the messages is the no-data text; entry 0 is the offline text.
        EXPECT_EQ(text(std::string(kScreen) + "/ErrorPanel/Text"), h->errorMessages.at(1));
    }
    // With three records the own panel shows although none of them carries the player's name. An
    // empty answer leaves it hidden.
    EXPECT_EQ(shown(kKills + "/Own"), !GetParam().panel && GetParam().records > 0);
    EXPECT_TRUE(shown(kKills + "/Holder"));
    EXPECT_FALSE(shown(kKills + "/Loading"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FewRecords,
                         ::testing::Values(ShortCase{0, false}, ShortCase{2, true}, ShortCase{3, false}));

// The one test here that checks the own row in an answer the provider makes itself, so the place
// is read from the store instead of being fixed in advance.
TEST_F(Boards, TheProviderFillsTheBoardsWithThePlayersOwnRecord) {
    open();
    EXPECT_TRUE(shown(kKills + "/Loading"));
    EXPECT_FALSE(comp<Button>(std::string(kScreen) + "/RefreshBtn")->interactable);
    stepSeconds(30);
    EXPECT_EQ(rows(kKills), 100);
    const int rank = store().getInt("PlayerKillRank");
    ASSERT_GE(rank, 1);
    // A rank beyond 100 has no row to look up, because the board stops at 100.
    if (rank <= 100) {
        EXPECT_EQ(row(kKills, rank, "Name"), "Sergeant");
    }
}

TEST_F(Boards, AFailedRequestShowsTheNoDataMessageAndFreesTheButton) {
    RankSystemHandler* h = open();
    provider().cancel();
    // A default answer stands for a failed request. Unlike a short but successful answer, it hides
    // the list holder as well.
    h->receive(LeaderboardAnswer{});
    EXPECT_TRUE(shown(std::string(kScreen) + "/ErrorPanel"));
    EXPECT_EQ(text(std::string(kScreen) + "/ErrorPanel/Text"), h->errorMessages.at(1));
    EXPECT_FALSE(shown(kKills + "/Loading"));
    EXPECT_FALSE(shown(kKills + "/Holder"));
    EXPECT_TRUE(comp<Button>(std::string(kScreen) + "/RefreshBtn")->interactable);
}

// The log line and the usable button come at once and only the panel waits: it is absent at 1.9 s
// and present at 2.1 s. No request may reach the provider.
TEST_F(Boards, OfflineTheMessageComesAfterTwoSecondsAndRefreshWorksAtOnce) {
    world().app().internetReachable = false;
    RankSystemHandler* h = open();
    EXPECT_TRUE(world().log().has("Error. Check internet connection!"));
    EXPECT_TRUE(comp<Button>(std::string(kScreen) + "/RefreshBtn")->interactable);
    stepSeconds(1.9);
    EXPECT_FALSE(shown(std::string(kScreen) + "/ErrorPanel"));
    stepSeconds(0.2);
    EXPECT_TRUE(shown(std::string(kScreen) + "/ErrorPanel"));
    EXPECT_EQ(text(std::string(kScreen) + "/ErrorPanel/Text"), h->errorMessages.at(0));
    EXPECT_EQ(provider().requests(), 0);
}

TEST_F(Boards, ARefreshCancelsThePendingPanelAndSupersedesTheEarlierRequest) {
    world().app().internetReachable = false;
    RankSystemHandler* h = open();
    // The network returns after the offline opening has already scheduled its panel for the 2 s
    // mark. The refreshes at 1 s and 1.5 s must cancel it, and the check at 4.5 s lies well past
    // that mark.
    world().app().internetReachable = true;
    stepSeconds(1);
    h->BtnRefreshUserRanks();
    stepSeconds(0.5);
    h->BtnRefreshUserRanks();
    stepSeconds(3);
    EXPECT_FALSE(shown(std::string(kScreen) + "/ErrorPanel"));
    // The offline opening sent nothing, so the two requests are the refreshes. The second replaces
    // the first, which leaves one delivery.
    EXPECT_EQ(provider().requests(), 2);
    EXPECT_EQ(provider().deliveries(), 1);
    EXPECT_EQ(rows(kKills), 100);
}

TEST_F(Boards, ABoardGoneBeforeItsAnswerGetsNothing) {
    open();
    // Without a request still in flight, the scene change would prove nothing.
    ASSERT_TRUE(provider().waiting());
    ASSERT_TRUE(world().scenes().loadSceneNow("MM"));
    stepSeconds(2);
    EXPECT_EQ(provider().deliveries(), 0);
    EXPECT_FALSE(provider().waiting());
}

}  // namespace
}  // namespace fps::test
