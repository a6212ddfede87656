// Every coin label of the hub shows the saved balance after a daily grant.
#include <gtest/gtest.h>

#include "kits/dailyrewards/DailyRewardsCalendar.h"
#include "menu/IntegrationDailyRewards.h"
#include "menu/MenuFixture.h"

namespace fps::test {
namespace {

// One label is on the top bar and the other on the Profile screen, which these tests do not open,
// so its text must be right even while nobody looks at it.
const char* const kCoinLabels[] = {"/Menu/TopBar/CoinPill/Coins", "/Menu/Screens/Profile/Main/CoinsBox/Coins"};

class CoinLabels : public MenuFixture, public ::testing::WithParamInterface<int> {
protected:
    void expectBalanceShown(const char* when) {
        std::string coins = std::to_string(store().getInt("haveCoins"));
        for (const char* label : kCoinLabels) EXPECT_EQ(text(label), coins) << label << " " << when;
    }
};

TEST_P(CoinLabels, FollowTheGrantOfACoinDay) {
    openMenu();
    DailyRewardsCalendar& calendar = *world().findLive<DailyRewardsCalendar>();
    // Only days 1, 2 and 7 pay coins, here 500, 1000 and 5000. The amounts for the other days are
    // not coins.
    calendar.amounts = {500, 1000, 3, 99, 5, 99, 5000};
    int before = store().getInt("haveCoins");
    world().findLive<IntegrationDailyRewards>()->OnClaimPrizeDailyRewards(GetParam());
    ASSERT_GT(store().getInt("haveCoins"), before);
    // Checked before any frame has passed, so the grant itself has to write the labels. The second
    // check shows that later updates do not undo it.
    expectBalanceShown("at once");
    step(3);
    expectBalanceShown("a few frames on");
}

INSTANTIATE_TEST_SUITE_P(CoinDays, CoinLabels, ::testing::Values(1, 2, 7));

TEST_F(CoinLabels, ClaimingFromTheCalendarShowsTheNewBalanceOnTheTopBar) {
    openMenu();
    int coins = store().getInt("haveCoins");
    click("/Menu/Screens/Home/HomeMenu/DailyBtn");
    click("/Menu/DailyRewards/Panel/Box/ClaimBtn");
    ASSERT_EQ(store().getInt("haveCoins"), coins + 500);
    click("/Menu/DailyRewards/Panel/Box/CloseBtn");
    step(2);
    expectBalanceShown("after closing the calendar");
}

TEST_F(CoinLabels, AnItemDayLeavesTheLabelsAsTheyWere) {
    openMenu();
    // A marker that is no number: if the grant wrote to the label at all, the marker would be
    // gone.
    comp<Label>(kCoinLabels[0])->text = "counting";
    world().findLive<IntegrationDailyRewards>()->OnClaimPrizeDailyRewards(3);
    EXPECT_EQ(text(kCoinLabels[0]), "counting") << "a weapon day leaves a running count alone";
}

}  // namespace
}  // namespace fps::test
