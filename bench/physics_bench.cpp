// Physics and navigation costs: ray casts against 500 static boxes (ours beside Bullet's own rayTest
// on the same world), one character move among 20 nearby colliders, a navigation mesh for a
// 100 m × 100 m level with 200 obstacles, and a crowd step of 50 agents. Run by hand in a Release
// build; figures in docs/performance-physics.md.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveMesh.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {
namespace {

constexpr float kLevel = 100.0f;  // metres a side
constexpr float kRayLength = 50.0f;

SceneObject* box(World& w, const Vec3& at, const Vec3& size) {
    SceneObject* o = w.createObject("Box");
    o->setPosition(at);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
}

/// A 100 m level: a floor and `obstacles` boxes 1–3 m wide and 1–4 m tall, from a fixed seed.
void buildLevel(World& w, int obstacles, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-kLevel * 0.5f + 2, kLevel * 0.5f - 2), wide(1, 3), tall(1, 4);
    box(w, Vec3(0, -0.5f, 0), Vec3(kLevel, 1, kLevel));
    for (int i = 0; i < obstacles; ++i) {
        float h = tall(rng);
        box(w, Vec3(pos(rng), h * 0.5f, pos(rng)), Vec3(wide(rng), h, wide(rng)));
    }
}

struct Ray {
    Vec3 origin, direction;
};

/// One world of 500 boxes shared by both ray benchmarks, and the same rays for both.
struct RayWorld {
    World world;
    PhysicsWorld* physics;
    std::vector<Ray> rays;
    RayWorld() {
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        buildLevel(world, 499, 7);  // with the floor: 500 static boxes
        // A few steps, as in a game: the broadphase moves resting objects into its static tree.
        for (int i = 0; i < 10; ++i) world.step(1.0 / 60);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-kLevel * 0.5f, kLevel * 0.5f), angle(0, 6.2831853f), pitch(-0.1f, 0.1f);
        for (int i = 0; i < 4096; ++i) {
            float a = angle(rng);
            rays.push_back({Vec3(pos(rng), 1.0f, pos(rng)), glm::normalize(Vec3(std::sin(a), pitch(rng), std::cos(a)))});
        }
    }
    static RayWorld& get() {
        static RayWorld w;
        return w;
    }
};

void BM_RaycastEngine(benchmark::State& state) {
    RayWorld& rw = RayWorld::get();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rw.rays[i++ & 4095];
        RaycastHit hit;
        hits += rw.physics->raycast(r.origin, r.direction, hit, kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * hits / double(state.iterations());
}
BENCHMARK(BM_RaycastEngine);

// The baseline: Bullet's closest-hit ray on the very same collision world.
void BM_RaycastBulletDirect(benchmark::State& state) {
    RayWorld& rw = RayWorld::get();
    btDiscreteDynamicsWorld& bw = rw.physics->bulletWorld();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rw.rays[i++ & 4095];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        Vec3 end = r.origin + r.direction * kRayLength;
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bw.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit%"] = 100.0 * hits / double(state.iterations());
}
BENCHMARK(BM_RaycastBulletDirect);

void BM_CharacterMove(benchmark::State& state) {
    World world;
    world.addService(std::make_unique<PhysicsWorld>(world));
    box(world, Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
    // Twenty boxes in a ring 3–5 m round the walker: walls to slide along, ledges to step on.
    for (int i = 0; i < 20; ++i) {
        float a = 6.2831853f * float(i) / 20.0f;
        float r = 3.0f + float(i % 3);
        float h = i % 4 == 0 ? 0.2f : 2.0f;
        box(world, Vec3(r * std::cos(a), h * 0.5f, r * std::sin(a)), Vec3(1, h, 1));
    }
    SceneObject* o = world.createObject("Walker");
    auto* m = o->addComponent<CharacterMover>();
    m->setCenter(Vec3(0, 1, 0));
    world.step(1.0 / 60);
    float dt = 1.0f / 60.0f, vy = 0.0f, heading = 0.0f;
    for (auto _ : state) {
        heading += 0.05f;
        if (!m->isGrounded()) vy -= 20.0f * dt;
        m->move(Vec3(std::cos(heading) * 5.0f, vy, std::sin(heading) * 5.0f) * dt);
        if (glm::length(o->position()) > 8.0f) o->setPosition(Vec3(0, 0.5f, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterMove);

/// The level's static geometry as the navigation service would gather it.
TriangleSoup levelTriangles(int obstacles) {
    World world;
    buildLevel(world, obstacles, 3);
    TriangleSoup soup;
    std::vector<BoxCollider*> boxes;
    for (SceneObject* r : world.roots()) r->getComponentsInChildren<BoxCollider>(boxes);
    for (BoxCollider* b : boxes) b->appendTriangles(soup);
    return soup;
}

void BM_NavMeshBuild(benchmark::State& state) {
    TriangleSoup soup = levelTriangles(200);
    NavMeshSettings settings;
    settings.agentRadius = 0.4f;
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBuild b = buildNavMesh(soup, settings);
        polygons = b.polygons;
        benchmark::DoNotOptimize(b.mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

/// Fifty agents walking between random points anywhere on the 100 m level.
struct CrowdWorld {
    World world;
    NavigationService* nav;
    std::vector<NavAgent*> agents;
    std::mt19937 rng{5};
    explicit CrowdWorld(int count) {
        world.addService(std::make_unique<PhysicsWorld>(world));
        nav = &world.addService(std::make_unique<NavigationService>(world));
        buildLevel(world, 200, 3);
        NavMeshSettings s;
        s.agentRadius = 0.4f;
        nav->buildFromScene(s);
        std::uniform_real_distribution<float> pos(-45, 45);
        for (int i = 0; i < count; ++i) {
            SceneObject* o = world.createObject("Agent");
            Vec3 at;
            nav->samplePosition(Vec3(pos(rng), 0, pos(rng)), 5, at);
            o->setPosition(at);
            agents.push_back(o->addComponent<NavAgent>());
        }
        retarget();
        nav->onFrame(world, 1.0f / 60);
    }
    void retarget() {
        std::uniform_real_distribution<float> pos(-45, 45);
        for (NavAgent* a : agents) a->setDestination(Vec3(pos(rng), 0, pos(rng)));
    }
};

void BM_CrowdUpdate50(benchmark::State& state) {
    CrowdWorld cw(50);
    long n = 0;
    for (auto _ : state) {
        if (++n % 240 == 0) {
            state.PauseTiming();
            cw.retarget();
            cw.nav->onFrame(cw.world, 0.0f);  // takes the new destinations, no crowd step
            state.ResumeTiming();
        }
        cw.nav->updateCrowd(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_CrowdUpdate50)->Unit(benchmark::kMicrosecond);

// The whole per-frame navigation step: settings and destinations in, the crowd step, poses out.
void BM_NavigationFrame50(benchmark::State& state) {
    CrowdWorld cw(50);
    long n = 0;
    for (auto _ : state) {
        if (++n % 240 == 0) cw.retarget();
        cw.nav->onFrame(cw.world, 1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_NavigationFrame50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
