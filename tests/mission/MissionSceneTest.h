#pragma once
// A generated mission scene loaded as the menu leaves it: the test's parameter is the environment
// (1 to 7), the run selection is its first level.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRuntime.h"
#include "foundation/MMStats.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/SceneManager.h"

namespace fps::test {

class MissionSceneTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_FALSE(runtime.start().has_value());
        SceneObject* stats = runtime.world().createObject("RunSelection");
        MMStats* s = stats->addComponent<MMStats>();
        s->selectedEnvID = GetParam() - 1;
        s->selectedLevelID = 0;
        ASSERT_TRUE(runtime.world().scenes().loadSceneNow(sceneName()));
        manager = LevelPlacemenetManager::Instance.get();
        ASSERT_NE(manager, nullptr);
    }
    std::string sceneName() const { return "GamePlay_Env_" + std::to_string(GetParam()); }
    /// "GamePlay_Env_N level L", for level index i.
    std::string levelName(int i) const { return sceneName() + " level " + std::to_string(i + 1); }

    GameRuntime runtime{RuntimeOptions::headlessThrowaway(7)};
    LevelPlacemenetManager* manager = nullptr;
};

}  // namespace fps::test
