#pragma once
// The first placement of a team match: the player at a team A spawn point, then, 0.3 s later,
// the companions (named and flagged from the roster) and team B at random points of their side.
#include <vector>

#include "foundation/MMStats.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TDMGamePlayHnadlerScript : public Component {
    FPS_COMPONENT(TDMGamePlayHnadlerScript)
public:
    static constexpr double kPlacementDelay = 0.3;

    std::vector<Ref<SceneObject>> teamAPlayerPos;
    std::vector<TemplateRef> playerCompanion;
    int companionTeamA = 0;
    std::vector<Ref<SceneObject>> teamBPlayerPos;
    std::vector<TemplateRef> teamBCompanion;
    int teamBBots = 0;
    std::vector<Ref<SceneObject>> objDisableOnStart;
    std::vector<Ref<SceneObject>> objEnableOnStart;
    Ref<MMStats> msh;

    void onFirstFrame() override;

private:
    TimedRoutine PlaceTeams();
    /// A uniformly drawn spawn point of `poses`; `avoid` is left out while another point exists.
    SceneObject* randomPose(const std::vector<Ref<SceneObject>>& poses, const char* field, const SceneObject* avoid = nullptr);
    /// Where the player was placed at the start: companions are placed elsewhere, not inside him.
    Ref<SceneObject> playerPose_;
};

}  // namespace fps
