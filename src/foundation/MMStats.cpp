#include "foundation/MMStats.h"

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

int MMStats::countStep(int amount) {
    int step = amount / 10;
    return step > 0 ? step : 1;
}

int MMStats::countTick(int amount, int counted) {
    int left = amount - counted;
    int step = countStep(amount);
    return left < step ? left : step;
}

TimedRoutine MMStats::AddTotalCoins(int amount, Ref<Label> achievedCoinsTM) {
    return countCoins(amount, std::move(achievedCoinsTM), +1, true);
}

void MMStats::ReductAmountM(int amount_, Ref<Label> achievedCoinsTM_) { startRoutine(ReductCash(amount_, achievedCoinsTM_)); }

TimedRoutine MMStats::ReductCash(int amount, Ref<Label> achievedCoinsTM) {
    return countCoins(amount, std::move(achievedCoinsTM), -1, false);
}

TimedRoutine MMStats::countCoins(int amount, Ref<Label> label, int direction, bool credit) {
    logInfo("T_TC ");
    // The balance changes at once by the whole amount; only the label counts.
    if (credit) store().setInt("haveCoins", store().getInt("haveCoins") + amount);
    for (int i = 0; i < amount;) {
        int tick = countTick(amount, i);
        i += tick;
        logInfo("T_TC IN");
        co_await waitReal(0.05);
        if (label) label->text = std::to_string(std::atoi(label->text.c_str()) + direction * tick);
        if (shs) shs->CoinsAdOnSFX();
    }
}

}  // namespace fps
