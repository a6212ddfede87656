// The generated mission scenes load the navigation mesh the level generator baked: for every
// environment and level the file holds the tile of what the load sees (no rebuild, no warning), and
// that tile is byte for byte what a build from the loaded scene gives. (A bake that stopped matching
// the load would fail here, not only warn in the game's log.)
#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <string>

#include "app/GameRuntime.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/StaticGeometry.h"
#include "foundation/MMStats.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

// One case per environment: twenty loads and bakes each, so the runner spreads them over its cores.
class BakedMissionMesh : public ::testing::TestWithParam<int> {};

TEST_P(BakedMissionMesh, EveryLevelLoadsItsBakedTile) {
    const int env = GetParam();
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("environment " + std::to_string(env) + ", level " + std::to_string(level + 1));
        GameRuntime runtime(RuntimeOptions::headlessThrowaway(7));
        ASSERT_FALSE(runtime.start().has_value());
        World& world = runtime.world();
        world.log().enableCapture(true);
        MMStats* s = world.createObject("RunSelection")->addComponent<MMStats>();
        s->selectedEnvID = env - 1;
        s->selectedLevelID = level;
        const std::string scene = "GamePlay_Env_" + std::to_string(env);
        ASSERT_TRUE(world.scenes().loadSceneNow(scene));
        for (const std::string& w : world.log().capturedTexts(LogLevel::Warning))
            EXPECT_EQ(w.find("navigation"), std::string::npos) << w;
        NavigationService* nav = world.service<NavigationService>();
        ASSERT_TRUE(nav && nav->hasNavMesh());
        ASSERT_TRUE(nav->settings().baked);
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav->navMesh())->getTile(0);
        StaticGeometry g = gatherStaticGeometry(world, nav->settings(), scene);
        const std::vector<unsigned char> rebuilt = bakeNavMeshData(g.soup, nav->settings()).bytes;
        // Detour writes its links into a tile it loads: compare two loaded tiles.
        std::string error;
        NavMeshPtr fresh = navMeshFromData(rebuilt.data(), rebuilt.size(), error);
        ASSERT_TRUE(fresh) << error;
        const dtMeshTile* other = static_cast<const dtNavMesh*>(fresh.get())->getTile(0);
        ASSERT_EQ(other->dataSize, tile->dataSize);
        EXPECT_EQ(std::memcmp(other->data, tile->data, size_t(tile->dataSize)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, BakedMissionMesh, ::testing::Range(1, 8),
                         [](const auto& info) { return "Env_" + std::to_string(info.param); });

}  // namespace
}  // namespace fps::test
