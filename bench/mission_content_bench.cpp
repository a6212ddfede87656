// The generated mission scenes as the game loads them: one environment's scene (the survivors, the
// director, HUD, player, the shared layout and the holder of 20 levels, one of them switched on) and
// a frame of play before the soldiers come. Inactive levels must cost no hooks, so the frame should
// be the same whichever level is selected. Target: a load at most 25 ms. Run by hand in a Release
// build; figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "foundation/MMStats.h"
#include "mission/LevelHandlerScript.h"
#include "platform/SceneManager.h"

namespace fps {
namespace {

struct Game {
    GameRuntime runtime{options()};
    bool ok = false;
    explicit Game(int env, int level) {
        ok = !runtime.start().has_value();
        if (!ok) return;
        MMStats* s = runtime.world().createObject("RunSelection")->addComponent<MMStats>();
        s->selectedEnvID = env - 1;
        s->selectedLevelID = level;
    }
    static RuntimeOptions options() { return RuntimeOptions::headlessThrowaway(7); }
    World& world() { return runtime.world(); }
};

std::string sceneOf(int env) { return "GamePlay_Env_" + std::to_string(env); }

void BM_LoadGeneratedMissionScene(benchmark::State& state) {
    Game g(int(state.range(0)), 0);
    if (!g.ok || !g.world().scenes().loadSceneNow(sceneOf(int(state.range(0))))) state.SkipWithError("the scene does not load");
    for (auto _ : state) {
        bool ok = g.world().scenes().loadSceneNow(sceneOf(int(state.range(0))));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadGeneratedMissionScene)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// A frame of the first seconds of a level (the player stands, no soldier yet): the first level and
// the last, so a cost from the 19 inactive levels would show as a difference.
void BM_GeneratedMissionFrame(benchmark::State& state) {
    const int level = int(state.range(0));
    Game g(1, level);
    if (!g.ok || !g.world().scenes().loadSceneNow(sceneOf(1))) state.SkipWithError("the scene does not load");
    // Hold the soldiers back: this measures the scene, not the fight.
    if (auto* level = g.world().findLive<LevelHandlerScript>()) level->enemiesDelay = 1e6f;
    for (int i = 0; i < 3; ++i) g.world().step(1.0 / 60.0);
    for (auto _ : state) g.world().step(1.0 / 60.0);
}
BENCHMARK(BM_GeneratedMissionFrame)->Arg(0)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
