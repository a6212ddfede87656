#pragma once
// The mission-complete screen: when it comes up it shows the mission's kills, headshots and time,
// banks the coins they pay and counts them up, opens the next level and further environments,
// grants the level's reward and plays the win music.
#include <vector>

#include "audio/SoundHandlerScript.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MissionCompleteHandlerScript : public Component {
    FPS_COMPONENT(MissionCompleteHandlerScript)
public:
    /// The level index whose completion hides Next: there is no level after it.
    static constexpr int kLastLevel = 41;

    Ref<Label> headshotTM;
    Ref<Label> totalKillTM;
    Ref<Label> achievedCoinsTM;
    Ref<Label> TimeTag;
    int killMultiplier = 400;
    int headshotMultiplier = 600;
    int RewardedAmount = 0;
    int tKIlls = 0;
    int tHeadshot = 0;
    Ref<MMStats> mmData;
    Ref<SoundHandlerScript> shs;
    Ref<SceneObject> btnNext;
    std::vector<Ref<SceneObject>> objToDisableOnStart;
    /// Level indexes (0-based) that carry a reward; rewardType holds the kind of each: 0 grenades,
    /// 1 health kits.
    std::vector<int> rewardedLevelCount;
    std::vector<int> rewardType;
    Ref<SceneObject> RewardedScreen;
    /// 0 grenades, 1 health kits.
    std::vector<SpriteRef> icons;
    Ref<Image> iconImage;
    Ref<Label> rewardeditemText;

    void onCreated() override;
    void onActivated() override;

    void GiveReward();
    TimedRoutine AddTotalCoins(int amount);

private:
    /// The mission was lost first (the failed screen is up, the player is dead): no win is counted.
    bool lostFirst() const;
    void openNextLevel();
    void openEnvironments();
    /// The selected environment's own mission scene is the one playing; a training scene is not.
    bool playingTheSelectedMission(int env) const;
    void showRewardIcon(size_t index);
};

}  // namespace fps
