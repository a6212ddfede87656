/*
 * Checks a seven-day reward calendar in which one claim is allowed per calendar day. A claim tells
 * the subscribers which day of the run was reached and saves two values in the store: the day of
 * the claim and the next day of the run. Tests move the clock by changing the calendar day and
 * then stepping the world. Since the state lives in the store, a new calendar object carries on
 * where the last one stopped.
 */
#include "kits/dailyrewards/DailyRewardsCalendar.h"

#include <gtest/gtest.h>

#include "platform/ProgressStore.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

class Calendar : public WorldFixture {
protected:
    Calendar() {
        world.time().calendarDay = 20000;
        SceneObject* root = world.createObject("Calendar");
        // The root stays inactive while the panel, marks and button are assigned, so the calendar
        // becomes active fully wired.
        root->setActive(false);
        SceneObject* panel = world.createObject("Panel", root);
        panel->setActive(false);
        for (int i = 0; i < 7; ++i) {
            claimed.push_back(world.createObject("Claimed" + std::to_string(i), panel));
            todayMark.push_back(world.createObject("Today" + std::to_string(i), panel));
        }
        button = world.createObject("Claim", panel)->addComponent<Button>();
        cal = root->addComponent<DailyRewardsCalendar>();
        cal->amounts = {100, 200, 1, 10, 1, 5, 700};
        cal->panel = panel;
        for (int i = 0; i < 7; ++i) {
            cal->claimedMarks.push_back(claimed[size_t(i)]);
            cal->todayMarks.push_back(todayMark[size_t(i)]);
        }
        cal->claimButton = button;
        root->setActive(true);
        listener = world.createObject("Listener")->addComponent<HookProbe>();
        // The subscription is tied to the listener component, so destroying its object ends the
        // subscription too.
        cal->subscribe(*listener, [this](int day) { heard.push_back(day); });
    }

    void nextDay(int days = 1) {
        world.time().calendarDay += days;
        // The step gives an open calendar the chance to notice the new day and refresh its
        // display.
        step();
    }

    DailyRewardsCalendar* cal = nullptr;
    HookProbe* listener = nullptr;
    Button* button = nullptr;
    std::vector<SceneObject*> claimed, todayMark;
    std::vector<int> heard;
};

TEST_F(Calendar, OneClaimPerDayInTurnAndSkippedDaysDoNotReset) {
    EXPECT_TRUE(cal->canClaim());
    cal->Claim();
    cal->Claim();  // the same day again
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_FALSE(cal->canClaim());
    EXPECT_TRUE(logged("Daily reward already claimed today"));
    nextDay();
    cal->Claim();
    nextDay(5);  // five days away: the run goes on at day 3
    cal->Claim();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    // Claims fall on days 20000, 20001 and 20006. The five-day gap moves the saved date but not
    // the run, so day 4 comes next.
    EXPECT_EQ(world.store().getInt(DailyRewardsCalendar::kLastClaimKey), 20006);
    EXPECT_EQ(world.store().getInt(DailyRewardsCalendar::kNextDayKey), 4);
}

TEST_F(Calendar, DaySevenWrapsToOne) {
    for (int d = 0; d < 9; ++d) {
        cal->Claim();
        nextDay();
    }
    // Nine claims on nine days: after 7 the run goes back to 1, then 2.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
}

TEST_F(Calendar, TurningTheClockBackOpensNoClaim) {
    cal->Claim();
    world.time().calendarDay -= 3;
    // The last claim is now three days in the future, so comparing for a different day would not
    // be enough; the current day must be later.
    EXPECT_FALSE(cal->canClaim());
    cal->Claim();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Calendar, TheBookkeepingLivesInTheStoreAcrossCalendars) {
    cal->Claim();
    world.destroy(&cal->gameObject());
    // Lets the destruction finish, so the second calendar can learn about the claim only from the
    // store.
    step();
    auto* again = world.createObject("Again")->addComponent<DailyRewardsCalendar>();
    EXPECT_FALSE(again->canClaim());
    EXPECT_EQ(again->nextDay(), 2);
}

TEST_F(Calendar, ADamagedNextDayIsReportedAndTheRunStartsAgain) {
    world.store().setInt(DailyRewardsCalendar::kNextDayKey, 12);
    // 12 lies outside 1 to 7, so it is read as day 1 and the claim below hands out day 1.
    EXPECT_EQ(cal->nextDay(), 1);
    EXPECT_TRUE(loggedContaining("saved DailyRewardsNextDay 12 is not a day 1..7"));
    cal->Claim();
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(Calendar, DestroyedSubscribersAreDroppedAndUnsubscribedOnesNotCalled) {
    std::vector<int> other;
    auto* second = world.createObject("Second")->addComponent<HookProbe>();
    int token = cal->subscribe(*second, [&](int day) { other.push_back(day); });
    EXPECT_EQ(cal->subscriberCount(), 2u);
    world.destroy(&listener->gameObject());
    step();
    cal->Claim();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(other, (std::vector<int>{1}));
    // The destroyed listener's entry has gone by the end of the claim, which leaves the second
    // subscriber.
    EXPECT_EQ(cal->subscriberCount(), 1u);
    cal->unsubscribe(token);
    nextDay();
    cal->Claim();
    EXPECT_EQ(other.size(), 1u);
}

TEST_F(Calendar, TheDisplayFollowsTheRun) {
    cal->Open();
    EXPECT_TRUE(cal->panel->activeSelf());
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(todayMark[0]->activeSelf());
    cal->Claim();
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(claimed[0]->activeSelf());
    EXPECT_FALSE(claimed[1]->activeSelf());
    // Once today's reward is taken no day is marked as today, not even the next one in the run.
    for (auto* t : todayMark) EXPECT_FALSE(t->activeSelf());
    nextDay();  // a new day while the panel is open
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(todayMark[1]->activeSelf());
    cal->Close();
    EXPECT_FALSE(cal->panel->activeSelf());
}

TEST_F(Calendar, RewardsPairAmountsWithSprites) {
    // Two empty sprites against seven amounts: the list's length follows the amounts, so a short
    // sprite list must not cut rewards off.
    cal->sprites = {nullptr, nullptr};
    auto rewards = cal->rewards();
    ASSERT_EQ(rewards.size(), 7u);
    EXPECT_EQ(rewards[0].amount, 100);
    EXPECT_EQ(rewards[6].amount, 700);
}

}  // namespace
}  // namespace fps::test
