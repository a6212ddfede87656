#pragma once
// Starts the victory cut-scene of a won kill-base level: picks a stage spot of the environment when
// it comes on, and, asked by the mission director, hides the HUD and two scaled seconds later swaps
// the first-person player for the dancing character standing on that spot.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PLayerEndDanceHandlerScript : public Component {
    FPS_COMPONENT(PLayerEndDanceHandlerScript)
public:
    static constexpr int kEnvironments = 7;
    /// Scaled seconds from the last kill to the swap.
    static constexpr double kSwapDelay = 2.0;

    /// The stage spots of each environment (env_1 for environment index 0).
    std::vector<Ref<SceneObject>> env_1, env_2, env_3, env_4, env_5, env_6, env_7;
    Ref<SceneObject> player;
    Ref<SceneObject> reposPlayer;
    std::vector<Ref<SceneObject>> objToDisable;

    void onActivated() override;

    void ReposPlayer();
    void RePosPlayerWithDelay();

    /// The spot list of environment index 0..6; null for any other index.
    std::vector<Ref<SceneObject>>* spots(int envIndex);
};

}  // namespace fps
