// A mission scene's own cost: loading one environment of 20 levels (each with its start pose, an
// enemy container of inactive spawners, cover and a reward object) together with the director and
// the run's survivors, and one frame of play afterwards. Inactive levels must cost no hooks, so
// the frame should not grow with the number of levels. Target: the load at most 25 ms. Run by hand
// in a Release build; figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "foundation/MMStats.h"
#include "platform/MemoryProgressStore.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {
namespace {

/// A mission scene of one holder with `levels` levels of `cover` cover objects and 4 spawners each.
std::string missionScene(int levels, int cover) {
    using nlohmann::json;
    json objects = json::array();
    objects.push_back({{"name", "Player"}, {"tag", "Player"}, {"children", {{{"name", "Camera"}}}}});
    objects.push_back({{"name", "HUD"}, {"children", {{{"name", "Counter"}, {"components", {{{"class", "Label"}}}}},
                                                        {{"name", "Level"}, {"components", {{{"class", "Label"}}}}}}}});
    json levelObjects = json::array();
    json levelRefs = json::array();
    json enemies = json::array();
    for (int l = 0; l < levels; ++l) {
        std::string path = "/Env/Level" + std::to_string(l);
        json spawners = json::array();
        for (int s = 0; s < 4; ++s)
            spawners.push_back({{"name", "Spawn" + std::to_string(s)}, {"position", {s, 0, 10}},
                                {"components", {{{"class", "EnemySpawner"}, {"isPistol", true}, {"spawnTime", s}}}}});
        json props = json::array();
        for (int c = 0; c < cover; ++c) props.push_back({{"name", "Cover" + std::to_string(c)}, {"position", {c, 0, 5}}});
        levelObjects.push_back({{"name", "Level" + std::to_string(l)}, {"active", false},
            {"components", {{{"class", "LevelHandlerScript"}, {"fpsPlayerPos", path + "/Start"},
                             {"objToEnableOnAllKills", {path + "/Reward"}}}}},
            {"children", {{{"name", "Start"}, {"position", {0, 0, 0}}},
                          {{"name", "Container"}, {"tag", "EnemyContainer"},
                           {"children", {{{"name", "Spawners"}, {"active", false}, {"children", spawners}}}}},
                          {{"name", "Cover"}, {"children", props}},
                          {{"name", "Reward"}, {"active", false}}}}});
        levelRefs.push_back(path);
        enemies.push_back(4);
    }
    objects.push_back({{"name", "Env"}, {"active", false},
        {"components", {{{"class", "LevelPlacemenetManager"}, {"levels", levelRefs}, {"EnemiesInLevel", enemies},
                         {"isKillBAse", std::vector<bool>(size_t(levels), true)}}}},
        {"children", levelObjects}});
    objects.push_back({{"name", "Director"}, {"components", {{
        {"class", "GameManagerScript"}, {"player", "/Player"}, {"levelPlacementHolder", {"/Env"}},
        {"enemiesCounter", "/HUD/Counter:Label"}, {"levelsCounters", "/HUD/Level:Label"}}}}});
    return json{{"objects", objects}}.dump();
}

struct Mission {
    World world;
    explicit Mission() {
        GameRuntime::installGameRules(world);
        world.setStore(std::make_shared<MemoryProgressStore>());
        world.log().enableCapture(true);
        SceneObject* stats = world.createObject("Stats");
        stats->addComponent<MMStats>()->selectedLevelID = 0;
    }
};

void BM_LoadMissionScene(benchmark::State& state) {
    const std::string text = missionScene(int(state.range(0)), 12);
    Mission m;
    if (!m.world.scenes().loadSceneFromText("Mission", text)) state.SkipWithError("the scene does not load");
    for (const auto& line : m.world.log().captured())
        if (line.level == LogLevel::Error) state.SkipWithError(line.text.c_str());
    for (auto _ : state) {
        bool ok = m.world.scenes().loadSceneFromText("Mission", text);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadMissionScene)->Arg(20)->Unit(benchmark::kMillisecond);

// The first level plays; the other levels of the holder stay inactive.
void BM_MissionFrame(benchmark::State& state) {
    Mission m;
    m.world.scenes().loadSceneFromText("Mission", missionScene(int(state.range(0)), 12));
    m.world.step(1.0 / 60.0);
    for (auto _ : state) m.world.step(1.0 / 60.0);
}
BENCHMARK(BM_MissionFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

int main(int argc, char** argv) {
    fps::registerAllComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
