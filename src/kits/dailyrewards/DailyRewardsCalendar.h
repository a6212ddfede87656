#pragma once
// The daily-rewards calendar: one prize a calendar day, days 1 to 7 in turn and then 1 again. A day
// the player skips does not reset the run; the next claim simply takes the next day. The calendar
// keeps its own bookkeeping in the store and tells its subscribers which day was claimed; what a
// prize grants is up to them.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class DailyRewardsCalendar : public Component {
    FPS_COMPONENT(DailyRewardsCalendar)
public:
    static constexpr int kDays = 7;
    /// Saved keys: the calendar day of the last claim (absent: never claimed) and the day 1..7
    /// that the next claim takes (absent: 1).
    static constexpr const char* kLastClaimKey = "DailyRewardsLastClaim";
    static constexpr const char* kNextDayKey = "DailyRewardsNextDay";

    struct Reward {
        int amount = 0;
        SpriteRef sprite;
    };
    using Listener = std::function<void(int day)>;

    /// The prizes, day 1 first: parallel lists of amounts and pictures.
    std::vector<int> amounts;
    std::vector<SpriteRef> sprites;
    /// Optional display: the panel, each day's picture, its claimed mark and its "today" mark,
    /// and the claim button (usable only while a claim is open).
    Ref<SceneObject> panel;
    std::vector<Ref<Image>> dayImages;
    std::vector<Ref<SceneObject>> claimedMarks;
    std::vector<Ref<SceneObject>> todayMarks;
    Ref<Button> claimButton;
    /// Open the panel when the calendar comes to life with a prize waiting.
    bool openOnStart = false;

    /// The prize list as the game reads it (entry day − 1 for day `day`).
    std::vector<Reward> rewards() const;
    /// Today's calendar day, from the time service.
    int today() const;
    /// Whether today's prize is still to be claimed.
    bool canClaim() const;
    /// The day 1..7 the next claim takes.
    int nextDay() const;

    /// Claims today's prize: the bookkeeping is saved first, then every subscriber hears the day.
    /// A second claim on the same day does nothing.
    void Claim();
    void Open();
    void Close();
    /// Redraws the marks and the claim button from the saved state.
    void Refresh();

    /// Calls `listener` on each claim while `owner` lives; returns a token for unsubscribe.
    int subscribe(const Component& owner, Listener listener);
    void unsubscribe(int token);
    size_t subscriberCount() const { return listeners_.size(); }

    void onCreated() override;
    void onActivated() override;
    void onFrame() override;

private:
    struct Subscription {
        int token;
        Ref<Component> owner;
        Listener listener;
    };
    void dropDeadSubscribers();

    std::vector<Subscription> listeners_;
    int nextToken_ = 1;
    int shownDay_ = 0;  ///< the calendar day the display was drawn for
};

}  // namespace fps
