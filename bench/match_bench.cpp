// Team match costs: one frame of a whole match entered through the lobby by the squad autoplay
// (the player and his pilot, three companions, four bots, the match HUD, physics and the baked
// navigation meshes), and both leaderboards built from an answer of 10 000 records. Run by hand;
// targets: a match frame under 0.2 ms on one core, the boards under 5 ms. Figures in
// docs/performance.md.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "app/AutoplayBot.h"
#include "app/GameRuntime.h"
#include "foundation/MMStats.h"
#include "kits/leaderboard/LeaderboardProvider.h"
#include "menu/MMHandler.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "ranking/RankSystemHandler.h"
#include "teammatch/DTMManagerScript.h"

namespace fps {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The bot's progress lines go nowhere.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

std::unique_ptr<GameRuntime> menuGame(std::uint64_t seed) {
    auto game = std::make_unique<GameRuntime>(RuntimeOptions::headlessThrowaway(seed));
    game->start();
    World& w = game->world();
    w.log().enableCapture(false);
    ProgressStore& s = w.store();
    for (const char* key : {"v1.0", "IsFirstTime", "PolicyAgreed", "MMTutorial", "MMT", "isTDMT"}) s.setInt(key, 1);
    s.setInt("haveCoins", 12000);
    s.setString("PlayerName", "Sergeant");
    s.setInt("SelectedFlagID", 4);
    w.scenes().loadSceneNow("MM");
    w.step(kFrame);
    return game;
}

void BM_TeamMatchFrame(benchmark::State& state) {
    NullBuffer nowhere;
    std::ostream quiet(&nowhere);
    // A lobby that drew a full team A: the player and three companions against four.
    std::unique_ptr<GameRuntime> game;
    std::unique_ptr<AutoplayBot> bot;
    for (std::uint64_t seed = 1; seed < 50 && !bot; ++seed) {
        game = menuGame(seed);
        auto candidate = std::make_unique<AutoplayBot>(game->world(), quiet, AutoplayMode::Squad);
        World& w = game->world();
        for (int i = 0; i < 60 * 30 && !w.findLive<DTMManagerScript>(); ++i) candidate->frame(kFrame);
        const MMStats* stats = w.findLive<MMStats>();
        if (w.findLive<DTMManagerScript>() && stats && stats->TeamANames.size() == 4) bot = std::move(candidate);
    }
    if (!bot) {
        state.SkipWithError("no lobby drew four members for team A");
        return;
    }
    // Past the first placement, the soldiers at their spawn points and the fight begun.
    for (int i = 0; i < 120; ++i) bot->frame(kFrame);
    for (auto _ : state) bot->frame(kFrame);
    if (!bot->watch().inPlay()) state.SkipWithError("the match ended inside the measurement");
    state.counters["objects"] = double(TeamMatchWatch::objectCount(game->world()));
}
// 100 s of a match: short of its end by kills in the measured runs (200 s and more).
BENCHMARK(BM_TeamMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_Boards(benchmark::State& state) {
    auto game = menuGame(7);
    World& w = game->world();
    w.findLive<MMHandler>()->BtnOnRankClick();
    RankSystemHandler* boards = RankSystemHandler::Instance.get();
    auto* provider = w.service<LeaderboardProvider>();
    if (!boards || !provider) {
        state.SkipWithError("no leaderboards screen");
        return;
    }
    LeaderboardAnswer answer;
    answer.ok = true;
    const int records = int(state.range(0));
    for (int i = 0; i < records; ++i)
        answer.entries.push_back({i, "Player" + std::to_string(i), i % 16, (i * 7919) % 20000, (i * 104729) % 5000});
    // The player's own record, as the provider always sends it: about halfway down both orders.
    answer.entries.insert(answer.entries.begin() + records / 2, {records, "Sergeant", 4, 10000, 2500});
    SceneObject* killRows = w.findObject("/Menu/Screens/Leaderboards/KillsBoard/Holder/Viewport/Content");
    for (auto _ : state) {
        state.PauseTiming();
        boards->BtnRefreshUserRanks();  // the rows of the last build go, as a refresh does
        provider->cancel();
        w.step(kFrame);
        LeaderboardAnswer copy = answer;
        state.ResumeTiming();
        boards->receive(std::move(copy));
        w.step(kFrame);  // both boards build on the next frame
    }
    int rows = 0;
    if (killRows)
        for (SceneObject* c : killRows->children()) rows += !c->destroyed();
    state.counters["killRows"] = rows;
    state.counters["ownKillRank"] = w.store().getInt("PlayerKillRank");
    if (rows != 100) state.SkipWithError("the kills board does not hold 100 rows");
}
// 150 records (100 rows each and 50 past the end) against 10 000, the player's own besides: what the
// records past the rows cost. The player's lands inside the rows of the first, far past those of the second.
BENCHMARK(BM_Boards)->Unit(benchmark::kMillisecond)->Arg(150)->Arg(10000);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
