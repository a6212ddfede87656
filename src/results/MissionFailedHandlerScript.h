#pragma once
// The mission-failed screen: when it comes up it shows the mission's kills, headshots and time,
// banks the coins they pay (a loss pays like a win) and counts them up, plays the loss music and
// offers an interstitial.
#include <vector>

#include "audio/SoundHandlerScript.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MissionFailedHandlerScript : public Component {
    FPS_COMPONENT(MissionFailedHandlerScript)
public:
    Ref<Label> headshotTM;
    Ref<Label> totalKillTM;
    Ref<Label> achievedCoinsTM;
    Ref<Label> timerTag;
    int killMultiplier = 400;
    int headshotMultiplier = 600;
    int RewardedAmount = 0;
    int tKIlls = 0;
    int tHeadshot = 0;
    Ref<SoundHandlerScript> shs;
    std::vector<Ref<SceneObject>> objDisableOnStart;

    void onCreated() override;
    void onActivated() override;

    TimedRoutine AddTotalCoins(int amount);
};

}  // namespace fps
