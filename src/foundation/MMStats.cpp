/*
 * Carries the run's selections across scene loads in one surviving instance and animates coin
 * labels. AddTotalCoins(), AddTotalCoinsFor() and ReductCash() each take a lease on the label and
 * hand it to countCoins(), which does the counting for all three. Its ticks are sized by
 * countTick() and added to whatever number the label shows at that moment.
 */
#include "foundation/MMStats.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMStats)

Ref<MMStats> MMStats::Instance;

// Data keys: selectedLevelID (0), selectedEnvID (0), selectedMode (0), envSceneName (mission scene
// per environment index), and the four team roster lists (filled by the lobby, normally empty).
void MMStats::reflect(ClassBuilder<MMStats>& c) {
    c.field("selectedLevelID", &MMStats::selectedLevelID)
        .field("selectedEnvID", &MMStats::selectedEnvID)
        .field("selectedMode", &MMStats::selectedMode)
        .field("shs", &MMStats::shs)
        .field("envSceneName", &MMStats::envSceneName)
        .field("TeamANames", &MMStats::TeamANames)
        .field("TeamAFlagSprites", &MMStats::TeamAFlagSprites)
        .field("TeamBNames", &MMStats::TeamBNames)
        .field("TeamBFlagSprites", &MMStats::TeamBFlagSprites);
}

void MMStats::onCreated() {
    if (!Instance) {
        world().markSurvive(&gameObject());
        Instance = this;
    } else {
        // A second copy (its scene loaded again): the surviving instance and its state stay.
        world().destroy(&gameObject());
    }
    shs = world().findLive<SoundHandlerScript>();
}

// Integer division makes 10 steps or slightly more for amounts from 10 up; below 10 the quotient
// is 0 and the step becomes 1, without which the count would never advance.
int MMStats::countStep(int amount) {
    int step = amount / 10;
    return step > 0 ? step : 1;
}

// For 25 the step is 2: twelve ticks reach 24, then the 1 that is left is the thirteenth.
int MMStats::countTick(int amount, int counted) {
    int left = amount - counted;
    int step = countStep(amount);
    return left < step ? left : step;
}

int MMStats::coinSum(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    constexpr std::int64_t least = std::numeric_limits<int>::min();
    return int(std::clamp(a + b, least, most));
}

std::int64_t MMStats::labelCoins(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand.
    // It stops at the first non-digit: "+250 coins" reads 250.
    if (first != last && *first == '+') ++first;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // On overflow from_chars leaves value untouched, so the sign in the text picks which int limit
    // to return.
    if (error == std::errc::result_out_of_range)
        return (first != last && *first == '-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return (error == std::errc() && end != first) ? value : 0;
}

TimedRoutine MMStats::AddTotalCoins(int amount, Ref<Label> achievedCoinsTM) {
    // This function is not a coroutine itself, so the label is leased at the call. The lease
    // copies the handle in its own statement, before the handle is moved into the arguments below.
    CoinCountLease lease(achievedCoinsTM);
    return countCoins(*this, amount, std::move(achievedCoinsTM), shs, +1, true, std::move(lease));
}

TimedRoutine MMStats::AddTotalCoinsFor(Component& owner, int amount, Ref<Label> achievedCoinsTM,
                                       Ref<SoundHandlerScript> board) {
    CoinCountLease lease(achievedCoinsTM);
    return countCoins(owner, amount, std::move(achievedCoinsTM), std::move(board), +1, true, std::move(lease));
}

void MMStats::ReductAmountM(int amount_, Ref<Label> achievedCoinsTM_) { startRoutine(ReductCash(amount_, achievedCoinsTM_)); }

TimedRoutine MMStats::ReductCash(int amount, Ref<Label> achievedCoinsTM) {
    CoinCountLease lease(achievedCoinsTM);
    return countCoins(*this, amount, std::move(achievedCoinsTM), shs, -1, false, std::move(lease));
}

// The owner is held by reference across the waits, so it must outlive the routine. An amount of
// zero or less runs no ticks, and an empty label still gets the delays and sounds.
TimedRoutine MMStats::countCoins(Component& owner, int amount, Ref<Label> label, Ref<SoundHandlerScript> board,
                                 int direction, bool credit, CoinCountLease /*lease*/) {
    owner.logInfo("T_TC ");
    // The balance changes at once by the whole amount; only the label counts.
    if (credit) owner.store().setInt("haveCoins", coinSum(owner.store().getInt("haveCoins"), amount));
    for (int i = 0; i < amount;) {
        const int tick = countTick(amount, i);
        i += tick;
        owner.logInfo("T_TC IN");
        co_await waitReal(0.05);
        // The label is read afresh on each tick, so two counts running on it add up instead of
        // overwriting each other. Label and board are tested after the wait, as either may have
        // gone during it.
        if (label) label->text = std::to_string(coinSum(labelCoins(label->text), std::int64_t(direction) * tick));
        if (board) board->CoinsAdOnSFX();
    }
}

}  // namespace fps
