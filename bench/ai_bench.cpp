// The soldiers' cost: the navigation crowd step alone, then whole soldiers (brain, AI service and
// crowd together) hunting, fighting and taking cover against a player in a level of crates, at 30
// and 300 soldiers, with the slowest single soldier's think and the heap allocations per frame; and
// what standing soldiers add to the physics step. Targets: at most 5 µs per soldier per frame on
// average at both sizes, at most 100 µs in a soldier's worst frame, no allocation per frame, and a
// standing soldier's physics at most 0.3 µs a frame. Run by hand in a Release build; figures in
// docs/performance.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/ai/AiBrain.h"
#include "kits/ai/AiHealth.h"
#include "kits/ai/AiService.h"
#include "kits/ai/AiTarget.h"
#include "kits/combat/NoiseService.h"
#include "platform/MemoryProgressStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

// Every heap allocation of the process is counted, so a frame's can be told. (GCC takes the
// replaced pair for a mismatch once it inlines them; they are the pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace fps {
namespace {

constexpr double kDt = 1.0 / 60.0;

/// Times the services stepped between two of these markers.
struct Window {
    std::chrono::steady_clock::time_point start;
    long allocationsAtStart = 0;
    double seconds = 0.0;
    long allocations = 0;
};
struct Stopwatch final : EngineService {
    Window* window;
    bool isEnd;
    Stopwatch(Window* w, bool end) : window(w), isEnd(end) {}
    void onFrame(World&, float) override {
        auto now = std::chrono::steady_clock::now();
        if (isEnd) {
            window->seconds += std::chrono::duration<double>(now - window->start).count();
            window->allocations += gAllocations.load() - window->allocationsAtStart;
        } else {
            window->start = now;
            window->allocationsAtStart = gAllocations.load();
        }
    }
};

struct Battlefield {
    World world;
    PhysicsWorld* physics = nullptr;
    NavigationService* nav = nullptr;
    AiService* ai = nullptr;
    Window timed;
    std::vector<AiBrain*> brains;

    /// A square level of crates sized for `soldiers`, the player in the middle; `thinking` false
    /// gives standing soldiers (no brain, no agent) for the physics figure.
    Battlefield(int soldiers, bool thinking = true) {
        world.setStore(std::make_shared<MemoryProgressStore>());
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        world.addService(std::make_unique<Stopwatch>(&timed, false));
        nav = &world.addService(std::make_unique<NavigationService>(world, 512));
        ai = &world.addService(std::make_unique<AiService>(world));
        world.addService(std::make_unique<Stopwatch>(&timed, true));
        NoiseService::of(world);
        const float half = soldiers > 100 ? 60.0f : 30.0f;
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> pos(-half + 3, half - 3), size(0.8f, 2.5f);
        auto box = [&](const Vec3& at, const Vec3& s) {
            SceneObject* o = world.createObject("Crate");
            o->setPosition(at);
            o->addComponent<BoxCollider>()->setSize(s);
        };
        box(Vec3(0, -0.5f, 0), Vec3(half * 2, 1, half * 2));
        for (int i = 0; i < int(half * half / 25.0f); ++i) {
            Vec3 s(size(rng), size(rng), size(rng));
            Vec3 at(pos(rng), s.y / 2, pos(rng));
            if (glm::length(at) > 4.0f) box(at, s);
        }
        if (thinking) {
            NavMeshSettings settings;
            settings.agentRadius = 0.4f;
            nav->buildFromScene(settings);
        }
        SceneObject* player = world.createObject("Player");
        auto* capsule = player->addComponent<CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setHeight(2.0f);
        capsule->setCenter(Vec3(0, 1, 0));
        player->addComponent<AiTarget>()->team = AiTarget::kTeamA;
        for (int i = 0; i < soldiers; ++i) {
            Vec3 at(pos(rng), 0, pos(rng));
            SceneObject* root = world.createObject("Soldier");
            root->setPosition(at);
            root->setLayer(14);
            if (thinking) {
                auto* agent = root->addComponent<NavAgent>();
                agent->radius = 0.36f;
            }
            root->addComponent<AiHealth>()->health = 1e9f;  // nobody dies: the cost stays the same
            auto* trigger = root->addComponent<CapsuleCollider>();
            trigger->setTrigger(true);
            trigger->setRadius(0.36f);
            trigger->setHeight(1.86f);
            trigger->setCenter(Vec3(0, 0.93f, 0));
            root->addComponent<AiTarget>()->team = AiTarget::kTeamB;
            SceneObject* body = world.createObject("Body", root);
            body->setLayer(14);
            body->setLocalPosition(Vec3(0, 0.9f, 0));
            body->addComponent<BoxCollider>()->setSize(Vec3(0.47f, 1.6f, 0.34f));
            SceneObject* head = world.createObject("Head", root);
            head->setLayer(14);
            head->setLocalPosition(Vec3(0, 1.69f, 0));
            head->addComponent<SphereCollider>()->setRadius(0.155f);
            SceneObject* gun = world.createObject("Gun", root);
            gun->setLayer(14);
            gun->setLocalPosition(Vec3(0.12f, 1.24f, 0.42f));
            gun->addComponent<BoxCollider>()->setSize(Vec3(0.06f, 0.31f, 0.96f));
            gun->addComponent<RigidBody>()->setKinematic(true);
            if (thinking) {
                auto* b = root->addComponent<AiBrain>();
                b->idleMode = 1 + i % 3;
                b->muzzle = gun;
                brains.push_back(b);
            }
        }
        // Into the fight before measuring: paths found, first sights made, covers claimed.
        for (int i = 0; i < 300; ++i) world.step(kDt);
        timed = Window{};
    }
};

void BM_CrowdStep(benchmark::State& state) {
    const int n = int(state.range(0));
    Battlefield f(n);
    for (AiBrain* b : f.brains) b->setEnabled(false);
    // Everyone walks across the level and back, so the crowd has paths to follow and neighbours.
    for (size_t i = 0; i < f.brains.size(); ++i) {
        Vec3 p = f.brains[i]->gameObject().position();
        f.brains[i]->agent()->setDestination(Vec3(-p.x, 0, -p.z));
    }
    f.world.step(kDt);
    double seconds = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.nav->updateCrowd(float(kDt));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_per_agent"] = seconds / double(state.iterations()) / n * 1e6;
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SoldiersFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    Battlefield f(n);
    f.ai->timeThinks = true;
    f.ai->slowestThinkNanos = 0;
    const long raysBefore = f.ai->raysCast();
    double total = 0.0;
    for (auto _ : state) {
        const double before = f.timed.seconds;
        f.world.step(kDt);
        state.SetIterationTime(f.timed.seconds - before);
        total += f.timed.seconds - before;
    }
    const double frames = double(state.iterations());
    state.counters["us_per_soldier"] = total / frames / n * 1e6;
    state.counters["slowest_think_us"] = double(f.ai->slowestThinkNanos) / 1000.0;
    state.counters["thinks_over_100us_per_million"] = double(f.ai->thinksOver100us) * 1e6 / double(std::max(f.ai->thinksTimed, 1L));
    state.counters["allocs_per_frame"] = double(f.timed.allocations) / frames;
    state.counters["rays_per_frame"] = double(f.ai->raysCast() - raysBefore) / frames;
}
BENCHMARK(BM_SoldiersFrame)->Arg(30)->Arg(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The navigation queries a soldier makes: a random reachable point 7 m round, a mesh ray, and a
/// cover search (six candidates, each with a sight ray).
void BM_NavigationQueries(benchmark::State& state) {
    Battlefield f(300);
    Random r(3);
    double randomPoint = 0, meshRay = 0, cover = 0, worstCover = 0;
    for (auto _ : state) {
        AiBrain* b = f.brains[size_t(r.range(0, int(f.brains.size())))];
        const Vec3 at = b->gameObject().position();
        Vec3 p;
        auto t0 = std::chrono::steady_clock::now();
        f.nav->randomPointAround(at, 7.0f, r, p);
        auto t1 = std::chrono::steady_clock::now();
        f.nav->meshRaycast(at, at + Vec3(8, 0, 3), p);
        auto t2 = std::chrono::steady_clock::now();
        f.ai->rayBudget = 1000;
        f.ai->onFrame(f.world, 0.0f);  // a fresh ray budget, nobody thinks at dt 0
        f.ai->claimCover(*b, Vec3(0, 1.6f, 0), nullptr, p);
        f.ai->releaseCover(*b);
        auto t3 = std::chrono::steady_clock::now();
        randomPoint += std::chrono::duration<double>(t1 - t0).count();
        meshRay += std::chrono::duration<double>(t2 - t1).count();
        double c = std::chrono::duration<double>(t3 - t2).count();
        cover += c;
        worstCover = std::max(worstCover, c);
    }
    const double n = double(state.iterations());
    state.counters["random_point_us"] = randomPoint / n * 1e6;
    state.counters["mesh_ray_us"] = meshRay / n * 1e6;
    state.counters["cover_us"] = cover / n * 1e6;
    state.counters["worst_cover_us"] = worstCover * 1e6;
}
BENCHMARK(BM_NavigationQueries)->Unit(benchmark::kMicrosecond);

/// The physics step with standing soldiers (each a trigger capsule, a kinematic gun under it and
/// two part colliders) against the same level without them.
void BM_StandingSoldiersPhysics(benchmark::State& state) {
    const int n = int(state.range(0));
    Battlefield f(n, false);
    for (auto _ : state) f.physics->onFixedStep(f.world, float(kDt));
    state.counters["soldiers"] = n;
}
BENCHMARK(BM_StandingSoldiersPhysics)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
