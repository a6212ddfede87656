// Main-menu costs on the real "MM" scene and a SQLite store: one hub activation (every displayed
// value re-read from the store) and the coin label's per-frame refresh. Run by hand; targets: an
// activation under 1 ms, the coin label under 10 µs a frame. Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include "app/GameRuntime.h"
#include "engine/ui/Label.h"
#include "menu/MMHandler.h"
#include "menu/cashhandle.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"

namespace fps {
namespace {

std::unique_ptr<GameRuntime> menuGame() {
    auto game = std::make_unique<GameRuntime>(RuntimeOptions::headlessThrowaway(7));
    game->start();
    game->world().log().enableCapture(false);
    game->world().scenes().loadSceneNow("MM");
    game->world().step(1.0 / 60);
    return game;
}

void BM_HubActivation(benchmark::State& state) {
    auto game = menuGame();
    MMHandler* hub = game->world().findLive<MMHandler>();
    for (auto _ : state) hub->onActivated();
}
BENCHMARK(BM_HubActivation)->Unit(benchmark::kMicrosecond);

// The whole menu canvas hidden and shown again: every component under it, the hub among them.
void BM_MenuCanvasReactivation(benchmark::State& state) {
    auto game = menuGame();
    SceneObject* menu = game->world().findObject("/Menu");
    for (auto _ : state) {
        menu->setActive(false);
        menu->setActive(true);
    }
}
BENCHMARK(BM_MenuCanvasReactivation)->Unit(benchmark::kMicrosecond);

void BM_CoinLabelFrame(benchmark::State& state) {
    auto game = menuGame();
    SceneObject* label = game->world().createObject("Coins");
    auto* text = label->addComponent<Label>();
    auto* cash = label->addComponent<cashhandle>();
    cash->Cash = text;
    const bool changing = state.range(0) != 0;
    ProgressStore& store = game->world().store();
    int coins = 10000;
    for (auto _ : state) {
        if (changing) {
            state.PauseTiming();
            store.setInt("haveCoins", ++coins);
            state.ResumeTiming();
        }
        cash->onFrame();
    }
}
BENCHMARK(BM_CoinLabelFrame)->Arg(0)->Arg(1)->ArgName("balanceChanges")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
