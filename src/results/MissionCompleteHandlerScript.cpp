#include "results/MissionCompleteHandlerScript.h"

#include "engine/ui/Strings.h"
#include "foundation/SavedSetting.h"
#include "mission/GameManagerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "results/MissionTally.h"

namespace fps {

FPS_DEFINE_COMPONENT(MissionCompleteHandlerScript)

// Data keys: headshotTM, totalKillTM, achievedCoinsTM (its text must read as a whole number: the
// count starts from it), TimeTag, killMultiplier (400), headshotMultiplier (600), RewardedAmount,
// tKIlls, tHeadshot, mmData (set on activation), shs (set on creation), btnNext,
// objToDisableOnStart, rewardedLevelCount (level indexes with a reward), rewardType (per entry: 0
// grenades, 1 health kits), RewardedScreen (the reward popup), icons (0 grenades, 1 health kits),
// iconImage, rewardeditemText.
void MissionCompleteHandlerScript::reflect(ClassBuilder<MissionCompleteHandlerScript>& c) {
    using M = MissionCompleteHandlerScript;
    c.field("headshotTM", &M::headshotTM)
        .field("totalKillTM", &M::totalKillTM)
        .field("achievedCoinsTM", &M::achievedCoinsTM)
        .field("TimeTag", &M::TimeTag)
        .field("killMultiplier", &M::killMultiplier)
        .field("headshotMultiplier", &M::headshotMultiplier)
        .field("RewardedAmount", &M::RewardedAmount)
        .field("tKIlls", &M::tKIlls)
        .field("tHeadshot", &M::tHeadshot)
        .field("mmData", &M::mmData)
        .field("shs", &M::shs)
        .field("btnNext", &M::btnNext)
        .field("objToDisableOnStart", &M::objToDisableOnStart)
        .field("rewardedLevelCount", &M::rewardedLevelCount)
        .field("rewardType", &M::rewardType)
        .field("RewardedScreen", &M::RewardedScreen)
        .field("icons", &M::icons)
        .field("iconImage", &M::iconImage)
        .field("rewardeditemText", &M::rewardeditemText);
    c.op("GiveReward", &M::GiveReward).op("AddTotalCoins", &M::AddTotalCoins);
}

void MissionCompleteHandlerScript::onCreated() { shs = world().findLive<SoundHandlerScript>(); }

bool MissionCompleteHandlerScript::lostFirst() const {
    if (const GameManagerScript* director = GameManagerScript::Instance.get(); director && director->missionLost())
        return true;
    const UIManagerScript* hud = UIManagerScript::Insatnce.get();
    return hud && hud->screenShown(UIManagerScript::kFailedScreen);
}

void MissionCompleteHandlerScript::onActivated() {
    // One result per mission: a screen shown directly after the loss pays and opens nothing.
    if (lostFirst()) {
        logWarning(describe() + ": the mission was lost first; this completion counts nothing");
        return;
    }
    // 1-3. The selection and the mission's totals, shown at once.
    mmData = MMStats::Instance ? MMStats::Instance : Ref<MMStats>(world().findLive<MMStats>());
    if (!mmData) logError(describe() + ": no live MMStats; the level, its reward and the mode are unknown");
    const results::MissionTally tally = results::readTally(*this);
    tHeadshot = tally.headshots;
    tKIlls = tally.kills;
    results::showNumber(headshotTM, tHeadshot);
    results::showNumber(totalKillTM, tKIlls);
    // 4-6. The reward: the level's items, then the coins banked and counted.
    RewardedAmount = results::missionReward(tally, killMultiplier, headshotMultiplier);
    GiveReward();
    startRoutine(AddTotalCoins(RewardedAmount));
    // 7. The mission time as the clock shows it.
    if (std::string shown; TimeTag && results::missionTime(world(), shown)) TimeTag->text = shown;
    // 8-9. Progress: the next level of a solo mission, then the environments.
    if (mmData && mmData->selectedMode == 0) {
        openNextLevel();
        results::deactivateAll(objToDisableOnStart);
    }
    openEnvironments();
    // 10-11.
    if (mmData && mmData->selectedLevelID == kLastLevel && btnNext) btnNext->setActive(false);
    if (shs) shs->TriggerWinLoss(0);
}

bool MissionCompleteHandlerScript::playingTheSelectedMission(int env) const {
    const std::vector<std::string>& scenes = mmData->envSceneName;
    if (size_t(env) >= scenes.size()) {
        logError(mmData->describe() + ": envSceneName has no entry for selectedEnvID " + std::to_string(env) + " (" +
                 std::to_string(scenes.size()) + " entries); no level is opened");
        return false;
    }
    const std::string& playing = world().scenes().activeSceneName();
    if (scenes[size_t(env)] == playing) return true;
    logInfo("\"" + playing + "\" is not the mission scene of environment " + std::to_string(env + 1) +
            "; no level is opened");
    return false;
}

void MissionCompleteHandlerScript::openNextLevel() {
    const int env = mmData->selectedEnvID;
    const int level = mmData->selectedLevelID;
    if (env < 0 || env > 6) return;
    // A training run with an environment selected must not open that environment's levels.
    if (!playingTheSelectedMission(env)) return;
    const std::string key = "Env_" + std::to_string(env + 1);
    if (env == 1) logInfo("in");
    // Finishing the highest open level opens the next one; replaying an earlier one changes nothing.
    if (std::int64_t(store().getInt(key)) != std::int64_t(level) + 1) return;
    addToSavedCount(store(), world().log(), nullptr, key);
    if (env == 1) logInfo("UPDATED");
}

void MissionCompleteHandlerScript::openEnvironments() {
    // Each threshold on its own: stopping at the first that holds would leave environments 6 and 7
    // shut for good once "Env_2" or "Env_3" reached it.
    if (store().getInt("Env_2") >= 15) store().setInt("isEnv_4", 1);
    if (store().getInt("Env_3") >= 15) store().setInt("isEnv_5", 1);
    if (store().getInt("Env_4") >= 15) {
        store().setInt("isEnv_6", 1);
        store().setInt("isEnv_7", 1);
    }
}

void MissionCompleteHandlerScript::showRewardIcon(size_t index) {
    if (index >= icons.size()) {
        logError(describe() + ": icons has no entry " + std::to_string(index) + " (" + std::to_string(icons.size()) +
                 " entries); the reward keeps its icon");
        return;
    }
    if (iconImage) iconImage->sprite = icons[index];
}

void MissionCompleteHandlerScript::GiveReward() {
    if (!mmData) return;
    const int level = mmData->selectedLevelID;
    for (size_t i = 0; i < rewardedLevelCount.size(); ++i) {
        if (rewardedLevelCount[i] != level) continue;
        if (i >= rewardType.size()) {
            logError(describe() + ": rewardType has no entry " + std::to_string(i) + " (" +
                     std::to_string(rewardType.size()) + " entries) for level index " + std::to_string(level) +
                     "; no level reward");
            return;
        }
        // Granted again at every completion of the level: there is no once-only record.
        if (rewardType[i] == 0) {
            store().setInt("haveGrenades", MMStats::coinSum(store().getInt("haveGrenades"), 2));
            if (rewardeditemText) rewardeditemText->text = tr(world(), "2_Grenades", "2 Grenades.");
            showRewardIcon(0);
        } else if (rewardType[i] == 1) {
            store().setInt("haveHealthKit", MMStats::coinSum(store().getInt("haveHealthKit"), 2));
            if (rewardeditemText) rewardeditemText->text = tr(world(), "2_Health_Kits", "2 Health Kits.");
            showRewardIcon(1);
        }
        if (RewardedScreen) RewardedScreen->setActive(true);
        return;
    }
}

TimedRoutine MissionCompleteHandlerScript::AddTotalCoins(int amount) {
    // The count is MMStats' own, so every coin counter banks and saturates alike.
    if (mmData) return mmData->AddTotalCoins(amount, achievedCoinsTM);
    return MMStats::AddTotalCoinsFor(*this, amount, achievedCoinsTM, shs);
}

}  // namespace fps
