#pragma once
// The solo content of one environment: switches the selected level on, knows how many enemies it
// has, and ends a kill-base level once all of them are dead.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class LevelPlacemenetManager : public Component {
    FPS_COMPONENT(LevelPlacemenetManager)
public:
    static Ref<LevelPlacemenetManager> Instance;

    std::vector<Ref<SceneObject>> levels;
    std::vector<int> EnemiesInLevel;
    std::vector<bool> isKillBAse;
    int SelectedLevelID = 0;
    int enemyInSelectedLevel = 0;
    Ref<SceneObject> fpCamera;
    bool isCompleted = false;

    void onCreated() override;
    /// The kill-base end is decided after the frame's hits, so that a fatal hit on the player later
    /// in the same frame as the last kill still loses the mission.
    void onAfterFrame() override;

    void SetKIllBAseInLevel(int levelID);

private:
    bool selectedIsKillBase() const;
};

}  // namespace fps
