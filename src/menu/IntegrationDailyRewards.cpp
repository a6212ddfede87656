#include "menu/IntegrationDailyRewards.h"

#include <climits>

#include "menu/MMHandler.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(IntegrationDailyRewards)

// Data keys: dailyRewards (the calendar; the live one when absent).
void IntegrationDailyRewards::reflect(ClassBuilder<IntegrationDailyRewards>& c) {
    c.field("dailyRewards", &IntegrationDailyRewards::dailyRewards)
        .op("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

int IntegrationDailyRewards::saturatingAdd(int a, int b) {
    // The sum is formed in the wider type, so INT_MAX + 5 is computed without overflow and then
    // cut to INT_MAX.
    long long sum = (long long)a + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return int(sum);
}

void IntegrationDailyRewards::onActivated() {
    DailyRewardsCalendar* cal = dailyRewards ? dailyRewards.get() : world().findLive<DailyRewardsCalendar>();
    if (!cal) return;
    subscribed_ = cal;
    token_ = cal->subscribe(*this, [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::onDeactivated() {
    if (subscribed_) subscribed_->unsubscribe(token_);
    subscribed_.reset();
    token_ = 0;
}

void IntegrationDailyRewards::showBalance() {
    // The hub writes its top bar and profile coin labels only when the menu opens; a grant made
    // while it is open writes them again so that they show what was saved.
    std::string coins = std::to_string(store().getInt("haveCoins"));
    if (MMHandler* hub = world().findLive<MMHandler>())
        for (Label* label : {hub->coinsCounter.get(), hub->coinTextProfile.get()})
            if (label) label->text = coins;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    DailyRewardsCalendar* cal = subscribed_ ? subscribed_.get()
                                : dailyRewards ? dailyRewards.get() : world().findLive<DailyRewardsCalendar>();
    std::vector<DailyRewardsCalendar::Reward> rewards;
    if (cal) rewards = cal->rewards();
    // The day is checked before any entry is read: another day grants nothing.
    if (day < 1 || day > DailyRewardsCalendar::kDays || size_t(day) > rewards.size()) {
        logError(describe() + ": no daily prize for day " + std::to_string(day) + " (the calendar lists " +
                 std::to_string(rewards.size()) + ")");
        return;
    }
    int a = rewards[size_t(day - 1)].amount;
    ProgressStore& s = store();
    switch (day) {
        case 1:
        case 2:
        case 7:
            s.setInt("haveCoins", saturatingAdd(s.getInt("haveCoins"), a));
            showBalance();
            break;
        case 3: s.setInt("CQ16", 1); break;
        case 4: s.setInt("haveGrenades", saturatingAdd(s.getInt("haveGrenades"), 10)); break;
        case 5: s.setInt("thumper", 1); break;
        case 6: s.setInt("haveHealthKit", saturatingAdd(s.getInt("haveHealthKit"), 5)); break;
        default: break;
    }
    s.flush();
}

}  // namespace fps
