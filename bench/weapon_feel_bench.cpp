// What the weapon's feedback costs. A mission frame (the world's step and the draw list the
// renderer is handed) with the impact marks at their pool's cap and ten tracers in flight, against
// the same frame with none: target at most 1.1×. And the allocations one shot makes, counted by a
// replaced global operator new, for a shot into the air, into a wall, a soldier's body and his
// head, with the kit alone and with the game's rules subscribed: target none from the kit.
// Run by hand in a Release build; figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <glm/gtc/matrix_transform.hpp>

#include "app/GameRuntime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/WorldDrawList.h"
#include "engine/view/Camera.h"
#include "engine/view/TransientShapes.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiHealth.h"
#include "kits/combat/ShotTracers.h"
#include "kits/fpweapons/ShotCaster.h"
#include "mission/LevelHandlerScript.h"
#include "platform/MemoryProgressStore.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

// ---- every allocation of this program goes through here, so a measured stretch can count them ----
namespace {
std::atomic<long> gAllocations{0};

// Out of line, so the compiler does not pair an inlined malloc with a delete it cannot see through.
[[gnu::noinline]] void* countedAllocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void countedRelease(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void operator delete(void* p) noexcept { countedRelease(p); }
void operator delete[](void* p) noexcept { countedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { countedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { countedRelease(p); }

namespace fps {
namespace {

// ---------------------------------------------------------------- a mission frame with feedback

struct MissionInPlay {
    GameRuntime runtime{RuntimeOptions::headlessThrowaway(7)};
    bool ok = false;
    WorldDrawList list;
    MissionInPlay() {
        if (runtime.start().has_value()) return;
        MMStats* s = world().createObject("RunSelection")->addComponent<MMStats>();
        s->selectedEnvID = 0;
        s->selectedLevelID = 0;
        ok = world().scenes().loadSceneNow("GamePlay_Env_1");
        // Hold the soldiers back: this measures the scene and its effects, not the fight.
        if (auto* level = world().findLive<LevelHandlerScript>()) level->enemiesDelay = 1e6f;
        for (int i = 0; i < 3; ++i) frame();
    }
    World& world() { return runtime.world(); }
    void frame() {
        world().step(1.0 / 60.0);
        list.gather(world(), 16.0f / 9.0f);
    }
};

/// Keeps `marks` marks on the ground ahead of the view and `tracers` tracers flying away from it,
/// adding a fresh set when the last one has faded (each set is made at once, so it fades at once).
void keepEffects(World& world, int marks, int tracers) {
    TransientShapes& fx = TransientShapes::of(world);
    const double now = world.time().time;
    Camera* camera = Camera::main(world);
    if (!camera) return;
    const SceneObject& eye = camera->gameObject();
    const Vec3 ahead = flat(eye.forward());
    const Vec3 side = glm::cross(ahead, kUp);
    const Vec3 ground = eye.position() - Vec3(0, 1.7f, 0);
    if (marks > 0 && fx.live(TransientShapes::Marks, now) < size_t(marks))
        for (int i = 0; i < marks; ++i) {
            Vec3 at = ground + ahead * (3.0f + float(i % 8)) + side * (float(i / 8) - 3.5f) * 0.6f + Vec3(0, 0.006f, 0);
            Mat4 m = glm::scale(glm::translate(Mat4(1.0f), at), Vec3(0.16f, 0.004f, 0.16f));
            fx.add(TransientShapes::Marks, Shape::Kind::Box, m, Color{0.06f, 0.05f, 0.05f, 0.85f}, now,
                   ShotTracers::kMarkLife, ShotTracers::kMarkFade);
        }
    if (tracers > 0 && fx.live(TransientShapes::Tracers, now) < size_t(tracers))
        for (int i = 0; i < tracers; ++i) {
            Vec3 from = eye.position() + side * 0.2f - Vec3(0, 0.15f, 0);
            Vec3 to = from + ahead * 40.0f + side * (float(i) - 4.5f);
            fx.addStreak(TransientShapes::Tracers, from, to, 0.018f, ShotTracers::kTracerLength,
                         Color{2.6f, 2.1f, 0.9f, 0.9f}, now, ShotTracers::kTracerLife);
        }
}

// Arg 0: the bare frame; arg 1: 64 marks (the pool's cap) and ten tracers.
void BM_MissionFrameWithShotEffects(benchmark::State& state) {
    MissionInPlay m;
    if (!m.ok) state.SkipWithError("the mission does not load");
    const bool effects = state.range(0) != 0;
    const int marks = effects ? int(TransientShapes::kCapacity[TransientShapes::Marks]) : 0;
    const int tracers = effects ? 10 : 0;
    size_t instances = 0;
    for (auto _ : state) {
        keepEffects(m.world(), marks, tracers);
        m.frame();
        instances = m.list.instanceCount();
    }
    state.counters["instances"] = double(instances);
    state.counters["effects"] = double(TransientShapes::of(m.world()).live(TransientShapes::Marks, m.world().time().time) +
                                       TransientShapes::of(m.world()).live(TransientShapes::Tracers, m.world().time().time));
}
BENCHMARK(BM_MissionFrameWithShotEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- allocations per shot

enum Target { Air, Wall, Body, Head };

/// A floor, a wall ahead, a soldier before the wall (a body and a head) and a gun that never runs
/// dry, aimed by turning its camera.
struct Range {
    World world;
    SceneObject* camera = nullptr;
    ShotCaster* gun = nullptr;
    explicit Range(bool gameRules) {
        if (gameRules) GameRuntime::installGameRules(world);
        world.setStore(std::make_shared<MemoryProgressStore>());
        world.log().enableCapture(true);
        world.addService(std::make_unique<TouchInput>(world.time()));
        world.addService(std::make_unique<PhysicsWorld>(world));
        auto box = [&](const char* name, const Vec3& at, const Vec3& size) {
            SceneObject* o = world.createObject(name);
            o->setPosition(at);
            o->addComponent<BoxCollider>()->setSize(size);
            return o;
        };
        box("Floor", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
        box("Wall", Vec3(0, 2, 20), Vec3(40, 4, 1));
        SceneObject* soldier = world.createObject("Soldier");
        soldier->setPosition(Vec3(0, 0, 10));
        soldier->setLayer(ShotCaster::kEnemyLayer);
        soldier->addComponent<AiHealth>()->health = 1e12f;
        SceneObject* body = box("Body", Vec3(0, 1, 10), Vec3(0.6f, 1.2f, 0.4f));
        body->setParent(soldier);
        body->setTag("HitBox");
        body->setLayer(ShotCaster::kEnemyLayer);
        SceneObject* head = world.createObject("Head", soldier);
        head->setPosition(Vec3(0, 1.8f, 10));
        head->setTag("Headshot");
        head->setLayer(ShotCaster::kEnemyLayer);
        head->addComponent<SphereCollider>()->setRadius(0.2f);

        SceneObject* player = world.createObject("Player");
        player->setTag("Player");
        player->addComponent<CharacterMover>()->setCenter(Vec3(0, 1, 0));
        camera = world.createObject("Camera", player);
        camera->setLocalPosition(Vec3(0, 1.75f, 0));
        SceneObject* weapon = world.createObject("Weapon", camera);
        gun = weapon->addComponent<ShotCaster>();
        gun->aimFrom = camera;
        gun->fireInterval = 0.0f;
        gun->reserveAmmo = -1;
        gun->magazineSize = 1000000000;
        gun->ammoInMagazine = 1000000000;
        for (int i = 0; i < 3; ++i) world.step(1.0 / 60.0);
    }
    void aimAt(Target t) {
        const Vec3 eye = camera->position();
        Vec3 at = t == Air ? eye + Vec3(0, 10, 10) : t == Wall ? Vec3(3, 1.5f, 19.5f) : t == Body ? Vec3(0, 1, 10) : Vec3(0, 1.8f, 10);
        camera->setRotation(lookRotation(glm::normalize(at - eye), kUp));
    }
};

// Arg 0: what the shot meets; arg 1: the game's rules subscribed. A frame runs between shots (not
// counted), so the shot meets the state it meets in play: a headshot's flag set and cleared again.
void BM_AllocationsPerShot(benchmark::State& state) {
    Range r(state.range(1) != 0);
    const auto target = Target(state.range(0));
    r.aimAt(target);
    // The first shots grow the rings, lists and caches once; they are not what a shot costs.
    for (int i = 0; i < 200; ++i) {
        r.gun->Fire();
        r.world.step(1.0 / 60.0);
    }
    const int shotsBefore = r.gun->shotsFired();
    const int hitsBefore = r.gun->hitsLanded();
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        r.gun->Fire();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        r.world.step(1.0 / 60.0);
        state.ResumeTiming();
    }
    const int shots = r.gun->shotsFired() - shotsBefore;
    if (shots != int(state.iterations())) state.SkipWithError("a pull of the trigger did not fire");
    if ((target == Body || target == Head) != (r.gun->hitsLanded() > hitsBefore))
        state.SkipWithError("the shot did not meet what it was aimed at");
    state.counters["allocs/shot"] = double(allocations) / double(std::max(1, shots));
}
BENCHMARK(BM_AllocationsPerShot)
    ->ArgNames({"target", "rules"})
    ->ArgsProduct({{Air, Wall, Body, Head}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

int main(int argc, char** argv) {
    fps::registerAllComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
