#pragma once
// The free-coins screen's grant: a completed rewarded video banks rewardedAmount at once and counts
// the screen's label up.
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class RewardedCashScreenScript : public Component {
    FPS_COMPONENT(RewardedCashScreenScript)
public:
    Ref<Label> coinCashTM;
    int rewardedAmount = 2000;

    /// Pays once per call (the ad manager makes sure each video calls it once).
    void onRewardedVideoCompleted();
};

}  // namespace fps
