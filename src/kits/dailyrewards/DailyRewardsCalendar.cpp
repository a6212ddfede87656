#include "kits/dailyrewards/DailyRewardsCalendar.h"

#include <algorithm>

#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(DailyRewardsCalendar)

// Data keys: amounts and sprites (one per day, day 1 first), panel, dayImages, claimedMarks,
// todayMarks (objects, one per day), claimButton, openOnStart (false). The display is optional.
void DailyRewardsCalendar::reflect(ClassBuilder<DailyRewardsCalendar>& c) {
    using D = DailyRewardsCalendar;
    c.field("amounts", &D::amounts)
        .field("sprites", &D::sprites)
        .field("panel", &D::panel)
        .field("dayImages", &D::dayImages)
        .field("claimedMarks", &D::claimedMarks)
        .field("todayMarks", &D::todayMarks)
        .field("claimButton", &D::claimButton)
        .field("openOnStart", &D::openOnStart)
        .readOnly<bool>("canClaim", &D::canClaim)
        .readOnly<int>("nextDay", &D::nextDay)
        .readOnly<int>("today", &D::today)
        .op("Claim", &D::Claim)
        .op("Open", &D::Open)
        .op("Close", &D::Close)
        .op("Refresh", &D::Refresh);
}

std::vector<DailyRewardsCalendar::Reward> DailyRewardsCalendar::rewards() const {
    std::vector<Reward> out(std::max(amounts.size(), sprites.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < amounts.size()) out[i].amount = amounts[i];
        if (i < sprites.size()) out[i].sprite = sprites[i];
    }
    return out;
}

int DailyRewardsCalendar::today() const { return time().calendarDay; }

bool DailyRewardsCalendar::canClaim() const {
    if (!store().hasKey(kLastClaimKey)) return true;
    // Only a later day opens a claim: turning the clock back does not hand out a second prize.
    return today() > store().getInt(kLastClaimKey);
}

int DailyRewardsCalendar::nextDay() const {
    if (!store().hasKey(kNextDayKey)) return 1;
    int day = store().getInt(kNextDayKey);
    if (day < 1 || day > kDays) {
        logError(describe() + ": saved " + kNextDayKey + " " + std::to_string(day) +
                 " is not a day 1.." + std::to_string(kDays) + "; the run starts again at day 1");
        return 1;
    }
    return day;
}

void DailyRewardsCalendar::Claim() {
    if (!canClaim()) {
        logWarning("Daily reward already claimed today");
        return;
    }
    int day = nextDay();
    // The bookkeeping goes first: a subscriber that fails cannot make the same day claimable twice.
    store().setInt(kLastClaimKey, today());
    store().setInt(kNextDayKey, day % kDays + 1);
    logInfo("Daily reward claimed: day " + std::to_string(day));
    Refresh();
    std::vector<Subscription> snapshot = listeners_;
    for (const Subscription& s : snapshot)
        if (s.owner) s.listener(day);
    dropDeadSubscribers();
}

void DailyRewardsCalendar::Open() {
    Refresh();
    if (panel) panel->setActive(true);
}

void DailyRewardsCalendar::Close() {
    if (panel) panel->setActive(false);
}

void DailyRewardsCalendar::Refresh() {
    shownDay_ = today();
    bool open = canClaim();
    int next = nextDay();
    // Days of the current run already taken; a claim of day 7 today shows the whole week taken.
    int taken = (!open && next == 1 && store().hasKey(kLastClaimKey)) ? kDays : next - 1;
    for (size_t i = 0; i < claimedMarks.size(); ++i)
        if (claimedMarks[i]) claimedMarks[i]->setActive(int(i) < taken);
    for (size_t i = 0; i < todayMarks.size(); ++i)
        if (todayMarks[i]) todayMarks[i]->setActive(open && int(i) == next - 1);
    if (claimButton) claimButton->interactable = open;
}

int DailyRewardsCalendar::subscribe(const Component& owner, Listener listener) {
    dropDeadSubscribers();
    int token = nextToken_++;
    listeners_.push_back({token, Ref<Component>(const_cast<Component*>(&owner)), std::move(listener)});
    return token;
}

void DailyRewardsCalendar::unsubscribe(int token) {
    std::erase_if(listeners_, [token](const Subscription& s) { return s.token == token; });
}

void DailyRewardsCalendar::dropDeadSubscribers() {
    std::erase_if(listeners_, [](const Subscription& s) { return !s.owner; });
}

void DailyRewardsCalendar::onCreated() {
    for (size_t i = 0; i < dayImages.size() && i < sprites.size(); ++i)
        if (dayImages[i] && sprites[i]) dayImages[i]->sprite = sprites[i];
    Refresh();
    if (openOnStart && canClaim()) Open();
}

void DailyRewardsCalendar::onActivated() { Refresh(); }

void DailyRewardsCalendar::onFrame() {
    // A new day can begin while the menu is open.
    if (today() != shownDay_) Refresh();
}

}  // namespace fps
