// The ad manager's cost on the main thread: an idle `AdCalls` frame (nothing due) must stay under
// 2 µs and allocate nothing, and a frame must not wait for a stand-in network, even while its
// worker is busy raising a slow event. Allocations are counted with a replaced global operator
// new. Run by hand in a Release build; figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "ads/AdCalls.h"
#include "kits/ads/PrimaryAdNetwork.h"
#include "kits/ads/Registration.h"
#include "kits/ads/SecondaryAdNetwork.h"
#include "platform/Application.h"
#include "platform/MemoryProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace {
std::atomic<long> allocations{0};
}

// A malloc-backed pair on purpose; GCC cannot see that delete is replaced as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace fps {
namespace {

constexpr const char* kSettings = R"({"ads": {"twoBanners": true,
    "primary": {"interstitialId": "i", "bannerId1": "b1", "bannerId2": "b2", "rewardedId": "r", "nativeId": "n",
                "latencySeconds": 0.1, "fillRate": 1, "adSeconds": 1, "rewardedSeconds": 2},
    "secondary": {"gameId": "g", "latencySeconds": 0.1, "fillRate": 1}}})";

/// A world with both stand-ins and a started manager whose loads are all in: nothing is due.
struct AdWorld {
    World world;
    AdCalls* ads = nullptr;
    AdWorld() {
        world.setStore(std::make_shared<MemoryProgressStore>());
        world.app().settings().loadText(kSettings, "bench-settings.json", world.log());
        kits::ads::installServices(world, 7, true);
        ads = world.createObject("AdCalls")->addComponent<AdCalls>();
        for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
        // Real-time pacing: as in the window, the main thread never waits for a worker.
        world.scenes().setLoadPacing(SceneManager::LoadPacing::RealTime);
    }
};

void BM_IdleAdCallsFrame(benchmark::State& state) {
    AdWorld w;
    long allocated = 0;
    for (auto _ : state) {
        long before = allocations.load(std::memory_order_relaxed);
        w.ads->onFrame();
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocated) / double(state.iterations()));
}
BENCHMARK(BM_IdleAdCallsFrame);

// A frame of the manager and both networks, with a request posted, while the first network's
// worker is stuck for 20 ms in a handler: the frame's time must not include the worker's.
void BM_FrameWhileWorkerBusy(benchmark::State& state) {
    AdWorld w;
    auto* primary = w.world.service<PrimaryAdNetwork>();
    auto* secondary = w.world.service<SecondaryAdNetwork>();
    std::atomic<bool> busy{false};
    auto slow = primary->createInterstitial("slow");
    slow->subscribe(PrimaryAdEvent::Loaded, [&] {
        busy = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        busy = false;
    });
    slow->load();
    while (!busy) std::this_thread::yield();
    long frames = 0, duringBusy = 0;
    for (auto _ : state) {
        w.ads->RequestNativeAd();
        w.ads->onFrame();
        primary->onFrame(w.world, 0.0f);
        secondary->onFrame(w.world, 0.0f);
        ++frames;
        duringBusy += busy.load();
        if (!busy) {
            state.PauseTiming();
            auto again = primary->createInterstitial("slow");
            again->subscribe(PrimaryAdEvent::Loaded, [&] {
                busy = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                busy = false;
            });
            again->load();
            while (!busy) std::this_thread::yield();
            state.ResumeTiming();
        }
    }
    state.counters["framesWhileBusy%"] = benchmark::Counter(100.0 * double(duringBusy) / double(frames));
}
BENCHMARK(BM_FrameWhileWorkerBusy);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
