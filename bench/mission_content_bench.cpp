// The generated mission scenes as the game loads them: one environment's scene (the survivors, the
// director, HUD, player, the shared layout and the holder of 20 levels, one of them switched on) and
// a frame of play before the soldiers come. Inactive levels must cost no hooks, so the frame should
// be the same whichever level is selected. Target: a load at most 5 ms, the navigation mesh read from
// its baked file. Run by hand in a Release build; figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "app/MissionPilot.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiHealth.h"
#include "mission/LevelHandlerScript.h"
#include "mission/playercontroller.h"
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

// A frame of the whole game in a fight, the autoplay pilot playing: the last level of the harbour (13
// soldiers), 8 s in so that every soldier is out and fighting. The player cannot die, so the frames
// measured stay a fight. `pilot_us` is the pilot's own share of the frame.
void BM_FightFrameWithPilot(benchmark::State& state) {
    Game g(1, 19);
    if (!g.ok || !g.world().scenes().loadSceneNow(sceneOf(1))) state.SkipWithError("the scene does not load");
    MissionPilot pilot(g.world());
    auto* player = g.world().findLive<playercontroller>();
    if (!player) state.SkipWithError("no player");
    auto frame = [&] {
        player->maxhitpoints = player->hitpoints = 1e9f;
        g.world().step(1.0 / 60.0);
        pilot.think();
    };
    for (int i = 0; i < 8 * 60; ++i) frame();
    double pilotSeconds = 0.0;
    long frames = 0;
    size_t soldiers = 0;
    for (auto _ : state) {
        player->maxhitpoints = player->hitpoints = 1e9f;
        g.world().step(1.0 / 60.0);
        const auto t0 = std::chrono::steady_clock::now();
        pilot.think();
        pilotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        soldiers += g.world().findAllLive<AiHealth>().size();
        ++frames;
    }
    state.counters["pilot_us"] = pilotSeconds * 1e6 / double(std::max(frames, 1L));
    state.counters["soldiers"] = double(soldiers) / double(std::max(frames, 1L));
}
BENCHMARK(BM_FightFrameWithPilot)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
