#pragma once
// Turns a claimed day of the daily-rewards calendar into the game's prizes: coins on days 1, 2 and
// 7, a weapon on days 3 and 5, grenades on day 4, health kits on day 6. Listens only while active.
#include "kits/dailyrewards/DailyRewardsCalendar.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class IntegrationDailyRewards : public Component {
    FPS_COMPONENT(IntegrationDailyRewards)
public:
    /// The calendar to listen to; the live one when not set.
    Ref<DailyRewardsCalendar> dailyRewards;

    void onActivated() override;
    void onDeactivated() override;
    void OnClaimPrizeDailyRewards(int day);

    /// Adds to an integer key, stopping at the largest integer instead of wrapping round.
    static int saturatingAdd(int a, int b);

private:
    void showBalance();

    Ref<DailyRewardsCalendar> subscribed_;
    int token_ = 0;
};

}  // namespace fps
