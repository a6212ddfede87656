// Component-layer costs: a frame over many components (trivial and game-like work, each against a
// plain loop), routines and delayed calls, instantiate/destroy of a template alone and in batches,
// and loading a large scene file. Run by hand; figures in docs/performance.md.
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

// What a typical game component does each frame: a comparison, a timer, and a label text rebuilt
// twice a second (a countdown, a cooldown, an ammo readout). Refreshes are staggered, as they are
// in play, so each frame rebuilds a thirtieth of the texts.
class Countdown : public Component {
    FPS_COMPONENT(Countdown)
public:
    float remaining = 90.0f;
    float refresh = 0.0f;
    float alarmBelow = 10.0f;
    bool alarm = false;
    int expired = 0;
    std::string text;
    void onFrame() override {
        const float dt = time().deltaTime;
        remaining -= dt;
        if (remaining <= 0.0f) {
            remaining += 90.0f;
            ++expired;
        }
        alarm = remaining < alarmBelow;
        refresh -= dt;
        if (refresh <= 0.0f) {
            refresh += 0.5f;
            text = fmt::format("{}:{:02}", int(remaining) / 60, int(remaining) % 60);
        }
    }
};
FPS_DEFINE_COMPONENT(Countdown)
void Countdown::reflect(ClassBuilder<Countdown>& c) { c.field("remaining", &Countdown::remaining); }

std::vector<Component*> makeCountdowns(World& world) {
    std::vector<Component*> out;
    for (int i = 0; i < kComponents; ++i) {
        auto* c = world.createObject("C")->addComponent<Countdown>();
        c->remaining = 5.0f + float(i % 90);
        c->refresh = float(i % 30) / 60.0f;
        out.push_back(c);
    }
    world.step(1.0 / 60);
    return out;
}

void BM_FrameStepGameWork(benchmark::State& state) {
    World world;
    makeCountdowns(world);
    for (auto _ : state) world.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameStepGameWork)->Unit(benchmark::kMicrosecond);

// Its baseline: the same components doing the same work, called by a plain virtual loop.
void BM_PlainLoopGameWork(benchmark::State& state) {
    World world;
    std::vector<Component*> components = makeCountdowns(world);
    for (auto _ : state) {
        for (Component* c : components) c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainLoopGameWork)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    World world;
    auto* t = world.createObject("R")->addComponent<Ticker>();
    for (int i = 0; i < kComponents; ++i) t->startRoutine(t->Loop());
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

// Routines that wait a few seconds of scaled time, as spawners, popups and mission timers do.
class Sleeper : public Component {
    FPS_COMPONENT(Sleeper)
public:
    long resumes = 0;
    TimedRoutine Nap(double lo, double hi) {
        for (;;) {
            co_await waitScaled(random().range(float(lo), float(hi)));
            ++resumes;
        }
    }
};
FPS_DEFINE_COMPONENT(Sleeper)
void Sleeper::reflect(ClassBuilder<Sleeper>&) {}

// 10 000 routines each waiting 0.5-2 s: the time per resume, the frame's own cost included.
void BM_TimedWaitResume(benchmark::State& state) {
    World world;
    world.random().reseed(7);
    auto* s = world.createObject("S")->addComponent<Sleeper>();
    for (int i = 0; i < kComponents; ++i) s->startRoutine(s->Nap(0.5, 2.0));
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60);  // spread the due times
    const long before = s->resumes;
    for (auto _ : state) world.step(1.0 / 60);
    state.counters["resumes_per_frame"] = double(s->resumes - before) / double(state.iterations());
    state.counters["per_resume"] =
        benchmark::Counter(double(s->resumes - before), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimedWaitResume)->Unit(benchmark::kMicrosecond);

// The same routines while none is due: what waiting costs a frame.
void BM_TimedWaitIdle(benchmark::State& state) {
    World world;
    auto* s = world.createObject("S")->addComponent<Sleeper>();
    for (int i = 0; i < kComponents; ++i) s->startRoutine(s->Nap(1e6, 2e6));
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
}
BENCHMARK(BM_TimedWaitIdle)->Unit(benchmark::kMicrosecond);

// A frame of a world with one object and nothing to do: the floor the two above are read against.
void BM_EmptyFrameStep(benchmark::State& state) {
    World world;
    world.createObject("S")->addComponent<Sleeper>();
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrameStep)->Unit(benchmark::kMicrosecond);

// 10 000 delayed calls repeating every 0.5-2 s (a popup, a spawner, a respawn each): the time per
// call fired, the name lookup and the operation included.
class Repeater : public Component {
    FPS_COMPONENT(Repeater)
public:
    long fired = 0;
    void Tick() { ++fired; }
};
FPS_DEFINE_COMPONENT(Repeater)
void Repeater::reflect(ClassBuilder<Repeater>& c) { c.op("Tick", &Repeater::Tick); }

void BM_DelayedCallFire(benchmark::State& state) {
    World world;
    world.random().reseed(7);
    std::vector<Repeater*> rs;
    for (int i = 0; i < 100; ++i) rs.push_back(world.createObject("R")->addComponent<Repeater>());
    for (int i = 0; i < kComponents; ++i)
        rs[size_t(i % 100)]->invokeRepeating("Tick", world.random().range(0.0f, 2.0f), world.random().range(0.5f, 2.0f));
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60);
    auto fired = [&] {
        long n = 0;
        for (auto* r : rs) n += r->fired;
        return n;
    };
    const long before = fired();
    for (auto _ : state) world.step(1.0 / 60);
    state.counters["calls_per_frame"] = double(fired() - before) / double(state.iterations());
    state.counters["per_call"] =
        benchmark::Counter(double(fired() - before), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallFire)->Unit(benchmark::kMicrosecond);

// The same calls while none is due.
void BM_DelayedCallIdle(benchmark::State& state) {
    World world;
    auto* r = world.createObject("R")->addComponent<Repeater>();
    for (int i = 0; i < kComponents; ++i) r->invoke("Tick", 1e6 + i);
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
}
BENCHMARK(BM_DelayedCallIdle)->Unit(benchmark::kMicrosecond);

// 10 000 one-shot calls that each schedule themselves again 0.5-2 s later (a respawn, a popup
// hiding), all on one component or spread over many: the time per call fired. A fired one-shot is
// freed from its owner's list, so the first figure shows whether that costs a search of the list.
class Rearmer : public Component {
    FPS_COMPONENT(Rearmer)
public:
    long fired = 0;
    void Shot() {
        ++fired;
        invoke("Shot", world().random().range(0.5f, 2.0f));
    }
};
FPS_DEFINE_COMPONENT(Rearmer)
void Rearmer::reflect(ClassBuilder<Rearmer>& c) { c.op("Shot", &Rearmer::Shot); }

void BM_DelayedOneShotFire(benchmark::State& state) {
    const int owners = int(state.range(0));
    World world;
    world.random().reseed(7);
    std::vector<Rearmer*> rs;
    for (int i = 0; i < owners; ++i) rs.push_back(world.createObject("R")->addComponent<Rearmer>());
    for (int i = 0; i < kComponents; ++i) rs[size_t(i % owners)]->invoke("Shot", world.random().range(0.0f, 2.0f));
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60);
    auto fired = [&] {
        long n = 0;
        for (auto* r : rs) n += r->fired;
        return n;
    };
    const long before = fired();
    for (auto _ : state) world.step(1.0 / 60);
    state.counters["calls_per_frame"] = double(fired() - before) / double(state.iterations());
    state.counters["per_call"] =
        benchmark::Counter(double(fired() - before), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedOneShotFire)->ArgName("owners")->Arg(1)->Arg(100)->Arg(kComponents)->Unit(benchmark::kMicrosecond);

/// Six objects, twelve components.
TemplateRef sixObjectTemplate(World& world) {
    Ticker::staticClass();
    return world.scenes().addTemplateFromText("Six", R"({"object": {"name": "A",
        "components": [{"class": "Ticker"}, {"class": "Ticker"}],
        "children": [
          {"name": "B", "components": [{"class": "Ticker"}, {"class": "Ticker"}]},
          {"name": "C", "components": [{"class": "Ticker"}, {"class": "Ticker"}],
           "children": [{"name": "D", "components": [{"class": "Ticker"}, {"class": "Ticker"}]}]},
          {"name": "E", "components": [{"class": "Ticker"}, {"class": "Ticker"}]},
          {"name": "F", "components": [{"class": "Ticker"}, {"class": "Ticker"}]}]}})");
}

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    World world;
    TemplateRef t = sixObjectTemplate(world);
    for (auto _ : state) {
        SceneObject* o = world.instantiate(t);
        world.destroy(o);
        world.step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

// A level's spawners, or a shatter: 1 000 instances of the template at once, then all freed.
void BM_SpawnBatch1000(benchmark::State& state) {
    World world;
    TemplateRef t = sixObjectTemplate(world);
    std::vector<SceneObject*> spawned(1000);
    for (auto _ : state) {
        for (auto& o : spawned) o = world.instantiate(t);
        for (auto* o : spawned) world.destroy(o);
        world.step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 6000);
}
BENCHMARK(BM_SpawnBatch1000)->Unit(benchmark::kMillisecond);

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

/// A component with the handful of fields a typical scene object sets (a label, a panel, a light).
class Widget : public Component {
    FPS_COMPONENT(Widget)
public:
    std::string label;
    Color tint;
    Vec3 size{1, 1, 1};
    bool visible = true;
    float weight = 0;
};
FPS_DEFINE_COMPONENT(Widget)
void Widget::reflect(ClassBuilder<Widget>& c) {
    c.field("label", &Widget::label).field("tint", &Widget::tint).field("size", &Widget::size)
        .field("visible", &Widget::visible).field("weight", &Widget::weight);
}

/// 2 000 objects: 1 500 written out, and 125 instances of a four-object template. With `sets`, each
/// instance carries four overrides (500 in all), one on each of its objects. Lean objects are those
/// of bigScene (110 bytes); full ones are nearer the shipped scenes' (MM.json averages 570 bytes).
std::string sceneWithInstances(bool sets, bool full) {
    std::ostringstream s;
    s << "{\"objects\": [";
    for (int i = 0; i < 1500; ++i) {
        s << "{\"name\": \"O" << i << "\", \"position\": [" << i << ", 0, 1], \"rotation\": [0, 90, 0],";
        if (full)
            s << " \"tag\": \"Untagged\", \"layer\": 5, \"scale\": [1, 1, 1], \"active\": true,"
              << " \"components\": [{\"class\": \"Ticker\", \"ticks\": " << i << "},"
              << " {\"class\": \"Widget\", \"label\": \"Item " << i << "\", \"tint\": \"#ffcc00\","
              << " \"size\": [120, 40, 1], \"visible\": true, \"weight\": 0.5}]},";
        else
            s << " \"components\": [{\"class\": \"Ticker\", \"ticks\": " << i << "}]},";
    }
    for (int i = 0; i < 125; ++i) {
        if (i) s << ",";
        s << "{\"name\": \"I" << i << "\", \"template\": \"Crate\", \"position\": [" << i << ", 0, 2]";
        if (sets)
            s << ", \"set\": {\".:Ticker\": {\"ticks\": " << i << "}, \"./B:Ticker\": {\"ticks\": " << i
              << "}, \"./C\": {\"position\": [0, " << i << ", 0]}, \"./C/D:Ticker\": {\"ticks\": " << i << "}}";
        s << "}";
    }
    s << "]}";
    return s.str();
}

// The same load with and without 500 overrides (argument 1 and 0): what "set" costs a level.
void BM_LoadSceneInstances2000(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("fps_bench_set_{}", ::getpid());
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
    std::ofstream(dir / "scenes" / "Big.json") << sceneWithInstances(state.range(0) != 0, state.range(1) != 0);
    {
        World world;
        Ticker::staticClass();
        Widget::staticClass();
        if (!world.scenes().setContentDir(dir.string())) state.SkipWithError("content folder unusable");
        world.scenes().addTemplateFromText("Crate", R"({"object": {"name": "A", "components": [{"class": "Ticker"}],
            "children": [{"name": "B", "components": [{"class": "Ticker"}]},
                         {"name": "C", "components": [{"class": "Ticker"}],
                          "children": [{"name": "D", "components": [{"class": "Ticker"}]}]}]}})");
        int errors = 0;
        world.log().addSink([&errors](const LogLine& l) { errors += l.level == LogLevel::Error; });
        for (auto _ : state)
            if (!world.scenes().loadSceneNow("Big")) state.SkipWithError("scene did not load");
        const SceneObject* d = world.findObject("/I7/C/D");
        if (errors || !d || d->getComponent<Ticker>()->ticks != (state.range(0) ? 7 : 0))
            state.SkipWithError("the scene did not load as written");
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadSceneInstances2000)
    ->ArgNames({"sets", "full"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Their parse alone: the part of the difference that is only the longer text.
void BM_ParseSceneInstances2000(benchmark::State& state) {
    std::string text = sceneWithInstances(state.range(0) != 0, state.range(1) != 0);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(parseSceneDocument("Big.json", text, error));
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ParseSceneInstances2000)
    ->ArgNames({"sets", "full"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The reading and parsing part of the load alone (what an async load does on its worker thread).
void BM_ParseSceneFile2000(benchmark::State& state) {
    std::string text = bigScene(2000);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(parseSceneDocument("Big.json", text, error));
}
BENCHMARK(BM_ParseSceneFile2000)->Unit(benchmark::kMillisecond);

}  // namespace fps

BENCHMARK_MAIN();
