#pragma once
// The state of the current run that crosses scene loads: the chosen mode, environment and level,
// the mission scene per environment, the two team rosters, and the animated coin counters.
#include <cstdint>
#include <string>
#include <vector>

#include "audio/SoundHandlerScript.h"
#include "foundation/CoinCountLease.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMStats : public Component {
    FPS_COMPONENT(MMStats)
public:
    static Ref<MMStats> Instance;

    int selectedLevelID = 0;
    int selectedEnvID = 0;
    /// 0 solo campaign, 1 team match against bots, 2 free for all (no flow starts from it).
    int selectedMode = 0;
    Ref<SoundHandlerScript> shs;
    std::vector<std::string> envSceneName;
    std::vector<std::string> TeamANames;
    std::vector<SpriteRef> TeamAFlagSprites;
    std::vector<std::string> TeamBNames;
    std::vector<SpriteRef> TeamBFlagSprites;

    void onCreated() override;

    /// Credits the balance at once, then counts the label up; the caller runs it as its own routine.
    TimedRoutine AddTotalCoins(int amount, Ref<Label> achievedCoinsTM);
    /// The same count-up for a caller that found no live MMStats: `owner` logs, banks and runs it,
    /// `board` plays the ticks.
    static TimedRoutine AddTotalCoinsFor(Component& owner, int amount, Ref<Label> achievedCoinsTM,
                                         Ref<SoundHandlerScript> board);
    /// Counts the label down on this component's own routine (the caller has debited the balance).
    void ReductAmountM(int amount_, Ref<Label> achievedCoinsTM_);
    TimedRoutine ReductCash(int amount, Ref<Label> achievedCoinsTM);

    /// The label step of a count: amount / 10, but at least 1 so small amounts end too.
    static int countStep(int amount);
    /// What the next tick moves the label by after `counted` of `amount`: the step, but never past
    /// the amount, so the last tick lands the label on the saved balance. Every coin counter uses it.
    static int countTick(int amount, int counted);
    /// A coin sum: computed in 64 bits and held to the range of a saved integer, so a balance or a
    /// label near the top stops there instead of wrapping to a debt.
    static int coinSum(std::int64_t a, std::int64_t b);
    /// The number a coin label shows; a label that does not hold a number reads 0.
    static std::int64_t labelCoins(const std::string& text);

private:
    /// The count routine both counters share; `credit` banks the amount first. The lease (taken by
    /// the caller, kept in the routine's frame) marks the label as counted until the routine ends.
    static TimedRoutine countCoins(Component& owner, int amount, Ref<Label> label, Ref<SoundHandlerScript> board,
                                   int direction, bool credit, CoinCountLease lease);
};

}  // namespace fps
