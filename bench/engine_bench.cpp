// Component-layer costs: a frame over many components, resumed routines, instantiate/destroy of a
// template, and loading a large scene file. Run by hand; figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

class Ticker : public Component {
    FPS_COMPONENT(Ticker)
public:
    int ticks = 0;
    void onFrame() override { ++ticks; }
    TimedRoutine Loop() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
};
FPS_DEFINE_COMPONENT(Ticker)
void Ticker::reflect(ClassBuilder<Ticker>& c) { c.field("ticks", &Ticker::ticks); }

constexpr int kComponents = 10000;

void BM_FrameStep(benchmark::State& state) {
    World world;
    for (int i = 0; i < kComponents; ++i) world.createObject("T")->addComponent<Ticker>();
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The baseline: the same components in the same world, a plain loop of virtual onFrame calls.
void BM_PlainVirtualLoop(benchmark::State& state) {
    World world;
    std::vector<Component*> components;
    for (int i = 0; i < kComponents; ++i) components.push_back(world.createObject("T")->addComponent<Ticker>());
    for (auto _ : state) {
        for (Component* c : components) c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    World world;
    auto* t = world.createObject("R")->addComponent<Ticker>();
    for (int i = 0; i < kComponents; ++i) t->startRoutine(t->Loop());
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    World world;
    Ticker::staticClass();
    TemplateRef t = world.scenes().addTemplateFromText("Six", R"({"object": {"name": "A",
        "components": [{"class": "Ticker"}, {"class": "Ticker"}],
        "children": [
          {"name": "B", "components": [{"class": "Ticker"}, {"class": "Ticker"}]},
          {"name": "C", "components": [{"class": "Ticker"}, {"class": "Ticker"}],
           "children": [{"name": "D", "components": [{"class": "Ticker"}, {"class": "Ticker"}]}]},
          {"name": "E", "components": [{"class": "Ticker"}, {"class": "Ticker"}]},
          {"name": "F", "components": [{"class": "Ticker"}, {"class": "Ticker"}]}]}})");
    for (auto _ : state) {
        SceneObject* o = world.instantiate(t);
        world.destroy(o);
        world.step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

std::string bigScene(int objects) {
    std::ostringstream s;
    s << "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        if (i) s << ",";
        s << "{\"name\": \"O" << i << "\", \"position\": [" << i << ", 0, 1], \"rotation\": [0, 90, 0],"
          << " \"components\": [{\"class\": \"Ticker\", \"ticks\": " << i << "}]}";
    }
    s << "]}";
    return s.str();
}

// From the file on disk, as a level loads: read, parse, build, and unload the previous copy.
void BM_LoadSceneFile2000(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("fps_bench_{}", ::getpid());
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
    std::ofstream(dir / "scenes" / "Big.json") << bigScene(2000);
    {
        World world;
        Ticker::staticClass();
        if (!world.scenes().setContentDir(dir.string())) state.SkipWithError("content folder unusable");
        for (auto _ : state)
            if (!world.scenes().loadSceneNow("Big")) state.SkipWithError("scene did not load");
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadSceneFile2000)->Unit(benchmark::kMillisecond);

// The reading and parsing part of the load alone (what an async load does on its worker thread).
void BM_ParseSceneFile2000(benchmark::State& state) {
    std::string text = bigScene(2000);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(parseSceneDocument("Big.json", text, error));
}
BENCHMARK(BM_ParseSceneFile2000)->Unit(benchmark::kMillisecond);

}  // namespace fps

BENCHMARK_MAIN();
