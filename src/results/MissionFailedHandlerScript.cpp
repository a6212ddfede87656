#include "results/MissionFailedHandlerScript.h"

#include "foundation/MMStats.h"
#include "platform/LiveInstance.h"
#include "platform/World.h"
#include "results/MissionTally.h"

namespace fps {

FPS_DEFINE_COMPONENT(MissionFailedHandlerScript)

// Data keys: headshotTM, totalKillTM, achievedCoinsTM (its text must read as a whole number: the
// count starts from it), timerTag, killMultiplier (400), headshotMultiplier (600), RewardedAmount,
// tKIlls, tHeadshot, shs (set on creation), objDisableOnStart.
void MissionFailedHandlerScript::reflect(ClassBuilder<MissionFailedHandlerScript>& c) {
    using M = MissionFailedHandlerScript;
    c.field("headshotTM", &M::headshotTM)
        .field("totalKillTM", &M::totalKillTM)
        .field("achievedCoinsTM", &M::achievedCoinsTM)
        .field("timerTag", &M::timerTag)
        .field("killMultiplier", &M::killMultiplier)
        .field("headshotMultiplier", &M::headshotMultiplier)
        .field("RewardedAmount", &M::RewardedAmount)
        .field("tKIlls", &M::tKIlls)
        .field("tHeadshot", &M::tHeadshot)
        .field("shs", &M::shs)
        .field("objDisableOnStart", &M::objDisableOnStart);
    c.op("AddTotalCoins", &M::AddTotalCoins);
}

void MissionFailedHandlerScript::onCreated() { shs = world().findLive<SoundHandlerScript>(); }

void MissionFailedHandlerScript::onActivated() {
    const results::MissionTally tally = results::readTally(*this);
    tKIlls = tally.kills;
    tHeadshot = tally.headshots;
    results::showNumber(headshotTM, tHeadshot);
    results::showNumber(totalKillTM, tKIlls);
    if (std::string shown; timerTag && results::missionTime(world(), shown)) timerTag->text = shown;
    RewardedAmount = results::missionReward(tally, killMultiplier, headshotMultiplier);
    startRoutine(AddTotalCoins(RewardedAmount));
    if (shs) shs->TriggerWinLoss(1);
    callOnLive(world(), "AdCalls", "Primary_Secondary");
    results::deactivateAll(objDisableOnStart);
}

TimedRoutine MissionFailedHandlerScript::AddTotalCoins(int amount) {
    // The count is MMStats' own, so every coin counter banks and saturates alike.
    if (MMStats* stats = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>())
        return stats->AddTotalCoins(amount, achievedCoinsTM);
    return MMStats::AddTotalCoinsFor(*this, amount, achievedCoinsTM, shs);
}

}  // namespace fps
