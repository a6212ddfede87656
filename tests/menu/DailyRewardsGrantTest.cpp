/*
 * Checks what claiming a daily reward adds to the saved counts of coins and items, and that a day
 * outside the calendar adds nothing. Most tests call the grant directly with a day number and
 * compare the store before and after, while others press the calendar's buttons or call its
 * Claim(), which reaches the grant through a subscription. The last test covers a separate label
 * script that copies the balance in each frame.
 */
#include "menu/IntegrationDailyRewards.h"

#include <climits>

#include <gtest/gtest.h>

#include "menu/MenuFixture.h"
#include "menu/cashhandle.h"

namespace fps::test {
namespace {

// The five saved counts a prize can touch. Comparing them together means a grant that also changes
// a wrong key fails, and an empty {} reads as five zeros.
struct Keys {
    int coins, cq16, grenades, thumper, kits;
    bool operator==(const Keys&) const = default;
};

struct GrantCase {
    int day;
    Keys change;  ///< what the grant adds to each key
};

class DailyGrant : public MenuFixture, public ::testing::WithParamInterface<GrantCase> {
protected:
    Keys read() {
        return {store().getInt("haveCoins"), store().getInt("CQ16"), store().getInt("haveGrenades"),
                store().getInt("thumper"), store().getInt("haveHealthKit")};
    }
    // Looked up on each call, so no reference is kept across a second openMenu().
    IntegrationDailyRewards& grant() { return *world().findLive<IntegrationDailyRewards>(); }
    DailyRewardsCalendar& calendar() { return *world().findLive<DailyRewardsCalendar>(); }
};

TEST_P(DailyGrant, EachDayGrantsItsPrizeAndOtherDaysNothing) {
    const GrantCase& c = GetParam();
    openMenu();
    calendar().amounts = {500, 1000, 3, 99, 5, 99, 5000};  // days 3–6 ignore the shown amount
    Keys before = read();
    grant().OnClaimPrizeDailyRewards(c.day);
    Keys after = read();
    Keys diff{after.coins - before.coins, after.cq16 - before.cq16, after.grenades - before.grenades,
              after.thumper - before.thumper, after.kits - before.kits};
    EXPECT_EQ(diff, c.change);
    // The log line must appear exactly when nothing was granted, here for days -1, 0 and 8.
    EXPECT_EQ(world().log().hasContaining("no daily prize for day"), c.change == Keys{});
}

INSTANTIATE_TEST_SUITE_P(Days, DailyGrant,
                         ::testing::Values(GrantCase{-1, {}}, GrantCase{0, {}}, GrantCase{1, {500, 0, 0, 0, 0}},
                                           GrantCase{2, {1000, 0, 0, 0, 0}}, GrantCase{3, {0, 1, 0, 0, 0}},
                                           GrantCase{4, {0, 0, 10, 0, 0}}, GrantCase{5, {0, 0, 0, 1, 0}},
                                           GrantCase{6, {0, 0, 0, 0, 5}}, GrantCase{7, {5000, 0, 0, 0, 0}},
                                           GrantCase{8, {}}),
                         [](const auto& info) {
                             // Test names may not hold a minus sign, so day -1 becomes DayMinus1.
                             return "Day" + std::string(info.param.day < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.day));
                         });

TEST_F(DailyGrant, AShortCalendarGrantsOnlyTheDaysItLists) {
    openMenu();
    calendar().amounts = {10, 20, 30, 40, 50};
    calendar().sprites.resize(5);
    Keys before = read();
    // Five amounts mean days 1 to 5, so days 7 and 6 must change nothing even though they have
    // prizes in a full calendar. Day 5 is the last one listed and gives one thumper, not its
    // amount of 50.
    grant().OnClaimPrizeDailyRewards(7);
    grant().OnClaimPrizeDailyRewards(6);
    EXPECT_EQ(read(), before);
    grant().OnClaimPrizeDailyRewards(5);
    EXPECT_EQ(store().getInt("thumper"), 1);
}

TEST_F(DailyGrant, CoinsStopAtTheLargestBalance) {
    openMenu();
    // Only 100 below the limit, so a plain addition of the prize would overflow an int, which is
    // undefined in C++. The sum has to be capped instead.
    store().setInt("haveCoins", INT_MAX - 100);
    grant().OnClaimPrizeDailyRewards(7);
    EXPECT_EQ(store().getInt("haveCoins"), INT_MAX);
}

TEST_F(DailyGrant, ClaimingInTheMenuGrantsTodaysPrizeOnce) {
    openMenu();
    int coins = store().getInt("haveCoins");
    click("/Menu/Screens/Home/HomeMenu/DailyBtn");
    EXPECT_TRUE(shown("/Menu/DailyRewards/Panel"));
    click("/Menu/DailyRewards/Panel/Box/ClaimBtn");
    EXPECT_EQ(store().getInt("haveCoins"), coins + 500);
    std::string why;
    EXPECT_FALSE(comp<Button>("/Menu/DailyRewards/Panel/Box/ClaimBtn")->scriptClick(why)) << "claimed for today";
    // Moves the calendar on by a day, and the menu is opened again to show it. Day 1 gave 500 and
    // day 2 gives 1000, hence 1500 over the starting balance.
    world().time().calendarDay += 1;
    openMenu();
    click("/Menu/Screens/Home/HomeMenu/DailyBtn");
    click("/Menu/DailyRewards/Panel/Box/ClaimBtn");
    EXPECT_EQ(store().getInt("haveCoins"), coins + 1500) << "day 2 on the next day";
}

TEST_F(DailyGrant, TheGrantListensOnlyWhileActive) {
    openMenu();
    EXPECT_EQ(calendar().subscriberCount(), 1u);
    // The grant sits beside the calendar; a copy of it on its own object can be switched off.
    SceneObject* other = world().createObject("OtherGrant");
    other->addComponent<IntegrationDailyRewards>();
    EXPECT_EQ(calendar().subscriberCount(), 2u);
    // Deactivating must remove the subscription. With both still listening, the one Claim() below
    // would pay 500 twice.
    other->setActive(false);
    EXPECT_EQ(calendar().subscriberCount(), 1u);
    int coins = store().getInt("haveCoins");
    calendar().Claim();
    EXPECT_EQ(store().getInt("haveCoins"), coins + 500) << "granted once, by the listening one";
}

TEST_F(MenuFixture, CoinLabelFollowsTheSavedBalanceEveryFrame) {
    openMenu();
    SceneObject* pill = world().createObject("CashPill", obj("/Menu"));
    Label* cash = pill->addComponent<Label>();
    pill->addComponent<cashhandle>()->Cash = cash;
    step();
    EXPECT_EQ(cash->text, std::to_string(store().getInt("haveCoins")));
    store().setInt("haveCoins", 1234);
    step();
    EXPECT_EQ(cash->text, "1234");
    // The saved balance did not change here, so the text returns only because the script writes it
    // in each frame and not just on a change.
    cash->text = "scribbled";
    step();
    EXPECT_EQ(cash->text, "1234");
}

}  // namespace
}  // namespace fps::test
