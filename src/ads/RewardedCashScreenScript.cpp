#include "ads/RewardedCashScreenScript.h"

#include "ads/CoinBank.h"
#include "foundation/MMStats.h"

namespace fps {

FPS_DEFINE_COMPONENT(RewardedCashScreenScript)

// Data keys: coinCashTM (label that counts up), rewardedAmount (2000).
void RewardedCashScreenScript::reflect(ClassBuilder<RewardedCashScreenScript>& c) {
    c.field("coinCashTM", &RewardedCashScreenScript::coinCashTM)
        .field("rewardedAmount", &RewardedCashScreenScript::rewardedAmount)
        .op("onRewardedVideoCompleted", &RewardedCashScreenScript::onRewardedVideoCompleted);
}

void RewardedCashScreenScript::onRewardedVideoCompleted() {
    // The count-up banks at once and ticks the label; it runs only on an active screen, so an
    // inactive one banks without the count.
    if (MMStats::Instance && gameObject().activeInHierarchy()) {
        startRoutine(MMStats::Instance->AddTotalCoins(rewardedAmount, coinCashTM));
        return;
    }
    bankCoins(store(), rewardedAmount);
}

}  // namespace fps
