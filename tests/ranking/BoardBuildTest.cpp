// A board build refreshes the player's own row only where the own rank can move. Its end state must
// be the one a refresh after every record leaves: the build is compared with a replay of the same
// records through the one-row operations, each of which refreshes the own row from the store.
#include <gtest/gtest.h>

#include <algorithm>

#include "kits/leaderboard/LeaderboardProvider.h"
#include "menu/MenuFixture.h"
#include "platform/Log.h"
#include "ranking/RankSystemHandler.h"

namespace fps::test {
namespace {

constexpr const char* kBoardsScreen = "/Menu/Screens/Leaderboards";
constexpr int kOwnFlag = 4;

/// Counts at a place of the population below: one above the player who would hold it, or equal.
int above(int place) { return 3000 - 10 * (place - 1) + 5; }
int tiedWith(int place) { return 3000 - 10 * (place - 1); }

struct OwnRecord {
    int providerIndex;  ///< where the provider puts it among the others
    int kills, headshots;
};

struct BuildCase {
    const char* what;
    int players;  ///< "P<i>" with kills and headshots 3000 - 10 i, flag i % 16
    std::vector<OwnRecord> own;
    int savedKillRank, savedHeadshotRank;  ///< before the build
    int killRank, headshotRank;            ///< saved after it
    int ownFlag = kOwnFlag;                ///< the saved flag, and the own records' flag
    int badRowFlagAt = -1;                 ///< a player (index) whose flag id is outside the images
    /// Built a second time without a refresh, the saved ranks moved to 1 and 3 before it.
    bool rebuilt = false;
};

std::ostream& operator<<(std::ostream& os, const BuildCase& c) { return os << c.what; }

class BuildAgainstReplay : public MenuFixture, public ::testing::WithParamInterface<BuildCase> {
protected:
    void SetUp() override {
        const BuildCase& c = GetParam();
        openMenuWith([&](ProgressStore& s) {
            s.setInt("MMT", 1);
            s.setString("PlayerName", "Sergeant");
            s.setInt("SelectedFlagID", c.ownFlag);
            s.setInt("PlayerKills", 2500);
            s.setInt("PlayerHeadshots", 40);
        });
    }

    void moveRanksBeforeRebuild() {
        store().setInt("PlayerKillRank", 1);
        store().setInt("PlayerHeadshotRank", 3);
    }

    void saveRanksBefore() {
        store().setInt("PlayerKillRank", GetParam().savedKillRank);
        store().setInt("PlayerHeadshotRank", GetParam().savedHeadshotRank);
    }

    std::vector<LeaderboardEntry> records() const {
        const BuildCase& c = GetParam();
        std::vector<LeaderboardEntry> list;
        for (int i = 0; i < c.players; ++i)
            list.push_back({i, "P" + std::to_string(i), i == c.badRowFlagAt ? 500 : i % 16, tiedWith(i + 1),
                            tiedWith(i + 1)});
        // Inserted from the front, so each index holds among the records before it.
        for (const OwnRecord& o : c.own)
            list.insert(list.begin() + o.providerIndex, {900, "Sergeant", c.ownFlag, o.kills, o.headshots});
        return list;
    }

    /// Everything the build shows or saves, one line each, so a difference names its place.
    std::vector<std::string> state() {
        std::vector<std::string> lines;
        auto shownSelf = [&](const std::string& path) {
            SceneObject* o = world().findObject(path);
            lines.push_back(path + (o ? (o->activeSelf() ? " shown" : " hidden") : " missing"));
        };
        auto label = [&](const std::string& path) { lines.push_back(path + " = " + text(path)); };
        for (const char* board : {"KillsBoard", "HeadshotsBoard"}) {
            const std::string base = std::string(kBoardsScreen) + "/" + board;
            for (const char* part : {"Own/Name", "Own/Count", "Own/Rank"}) label(base + "/" + part);
            if (Image* f = comp<Image>(base + "/Own/Flag"))
                lines.push_back(base + "/Own/Flag " + (f->sprite ? "flag" : "none") + (f->enabled() ? " on" : " off"));
            for (const char* part : {"Own", "Own/Gold", "Own/Silver", "Own/Bronze", "Own/Flair", "Holder", "Loading"})
                shownSelf(base + "/" + part);
            SceneObject* content = world().findObject(base + "/Holder/Viewport/Content");
            if (!content) continue;
            for (SceneObject* row : content->children()) {
                if (row->destroyed()) continue;
                const std::string path = base + "/Holder/Viewport/Content/" + row->name();
                for (const char* part : {"Rank", "Name", "Count"}) label(path + "/" + part);
                for (const char* part : {"Gold", "Silver", "Bronze", "GoldFlair", "SilverFlair", "BronzeFlair"})
                    shownSelf(path + "/" + part);
            }
        }
        shownSelf(std::string(kBoardsScreen) + "/ErrorPanel");
        label(std::string(kBoardsScreen) + "/ErrorPanel/Text");
        lines.push_back("PlayerKillRank " + std::to_string(store().getInt("PlayerKillRank")));
        lines.push_back("PlayerHeadshotRank " + std::to_string(store().getInt("PlayerHeadshotRank")));
        for (const std::string& e : world().log().capturedTexts(LogLevel::Error)) lines.push_back("error: " + e);
        return lines;
    }

    /// Both boards as the routines place them, one row operation per record, kills first.
    void replay(RankSystemHandler& h, const std::vector<LeaderboardEntry>& list) {
        auto byKills = list;
        std::stable_sort(byKills.begin(), byKills.end(), [](auto& a, auto& b) { return a.playerKills > b.playerKills; });
        int place = 1;
        for (const auto& r : byKills) h.GenerateKillsRankItem(place++, r.playerName, r.playerFlagID, r.playerKills, 99);
        auto byHeadshots = list;
        std::stable_sort(byHeadshots.begin(), byHeadshots.end(),
                         [](auto& a, auto& b) { return a.playerHeadshots > b.playerHeadshots; });
        place = 1;
        for (const auto& r : byHeadshots)
            h.GenerateHeadshotRankItem(place++, r.playerName, r.playerFlagID, r.playerHeadshots, 99);
    }
};

TEST_P(BuildAgainstReplay, EndsAsARefreshAfterEveryRecordWould) {
    const BuildCase& c = GetParam();
    saveRanksBefore();
    hub().BtnOnRankClick();
    RankSystemHandler* h = RankSystemHandler::Instance.get();
    ASSERT_NE(h, nullptr);
    auto& provider = *world().service<LeaderboardProvider>();
    provider.cancel();
    world().log().clearCaptured();
    LeaderboardAnswer answer;
    answer.ok = true;
    answer.entries = records();
    h->receive(answer);
    step(2);
    EXPECT_EQ(store().getInt("PlayerKillRank"), c.killRank);
    EXPECT_EQ(store().getInt("PlayerHeadshotRank"), c.headshotRank);
    if (c.rebuilt) {
        moveRanksBeforeRebuild();
        h->SetUserFetchedDataInScroll();
        step(2);
    }
    const std::vector<std::string> built = state();

    // The same records again, through the one-row operations, from the same start.
    h->BtnRefreshUserRanks();
    provider.cancel();
    step();  // the old rows go
    saveRanksBefore();
    h->SetUserFetchedDataInScroll();  // an empty build: the holders shown, the loading hidden
    step(2);
    world().log().clearCaptured();
    replay(*h, answer.entries);
    if (c.rebuilt) {
        moveRanksBeforeRebuild();
        h->SetUserFetchedDataInScroll();
        step(2);
        replay(*h, answer.entries);
    }
    const std::vector<std::string> replayed = state();

    ASSERT_EQ(built.size(), replayed.size());
    for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(built[i], replayed[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildAgainstReplay,
    ::testing::Values(
        BuildCase{"inside the rows", 150, {{75, above(2), above(40)}}, 77, 77, 2, 40},
        BuildCase{"first on both", 150, {{75, above(1), above(1)}}, 77, 77, 1, 1},
        // Past the rows the kills rank follows the record; the old headshots rank and its badge stay.
        BuildCase{"past the rows", 150, {{75, above(150), above(150)}}, 2, 2, 150, 2},
        BuildCase{"past the rows of 10 000", 10000, {{5000, above(7000), above(9000)}}, 3, 77, 7000, 77},
        // Equal counts keep the provider's order: after P4 on kills, before P119 on headshots.
        BuildCase{"tied with others", 150, {{75, tiedWith(5), tiedWith(120)}}, 77, 77, 6, 77},
        BuildCase{"tied, first in the provider's order", 150, {{0, tiedWith(3), tiedWith(3)}}, 77, 77, 3, 3},
        BuildCase{"absent, the old ranks on the podium", 150, {}, 3, 1, 3, 1},
        BuildCase{"absent", 150, {}, 77, 100, 77, 100},
        // The flair of an earlier place stays when a later record moves the rank off the podium.
        BuildCase{"twice", 150, {{10, above(2), above(3)}, {140, above(150), above(60)}}, 77, 77, 151, 61},
        BuildCase{"own flag outside the images", 150, {{75, above(2), above(2)}}, 77, 77, 2, 2, 999, 40},
        BuildCase{"a row's flag outside the images", 150, {{75, above(2), above(2)}}, 77, 77, 2, 2, kOwnFlag, 3},
        BuildCase{"two records", 1, {{0, above(1), above(1)}}, 77, 77, 1, 1},
        BuildCase{"no records", 0, {}, 2, 2, 2, 2},
        // No rows are added; the own rows show the moved ranks, the kills rank follows the record again.
        BuildCase{.what = "built twice",
                  .players = 150,
                  .own = {{75, above(150), above(150)}},
                  .savedKillRank = 77,
                  .savedHeadshotRank = 77,
                  .killRank = 150,
                  .headshotRank = 77,
                  .rebuilt = true}));

}  // namespace
}  // namespace fps::test
