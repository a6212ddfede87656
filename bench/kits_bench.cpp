// The first-person kit's costs in a level of 2 000 colliders: one frame of the player's kit
// (look, pitch and recoil, the inventory, the current weapon's aim ray and an automatic weapon
// firing 10 rounds a second), and one pellet ray with its hit sorted and applied. Targets: the
// player's kit at most 60 µs per frame, a pellet ray at most 20 µs. Run by hand in a Release build;
// figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BenchGuns.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/CameraRotator.h"
#include "kits/fpweapons/LookRotator.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/MemoryProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {
namespace {

constexpr float kLevel = 120.0f;

/// A level of `colliders` colliders: a floor, boxes, and soldiers (a body and a head each) among them.
struct KitLevel {
    World world;
    TouchInput* input = nullptr;
    PhysicsWorld* physics = nullptr;
    SceneObject* player = nullptr;
    SceneObject* camera = nullptr;
    LookRotator* look = nullptr;
    CameraRotator* pitch = nullptr;
    WeaponInventory* inventory = nullptr;
    ShotCaster* caster = nullptr;

    explicit KitLevel(int colliders) {
        world.setStore(std::make_shared<MemoryProgressStore>());
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-kLevel * 0.5f + 2, kLevel * 0.5f - 2), wide(0.5f, 3), tall(1, 4);
        auto box = [&](const Vec3& at, const Vec3& size, int layer) {
            SceneObject* o = world.createObject("Box");
            o->setLayer(layer);
            o->setPosition(at);
            o->addComponent<BoxCollider>()->setSize(size);
            return o;
        };
        box(Vec3(0, -0.5f, 0), Vec3(kLevel, 1, kLevel), 0);
        int made = 1;
        // Every tenth obstacle is a soldier: two colliders, a health and the tags a shot sorts by.
        for (int i = 0; made < colliders; ++i) {
            Vec3 at(pos(rng), 0, pos(rng));
            if (i % 10 == 0 && made + 2 <= colliders) {
                SceneObject* s = world.createObject("Soldier");
                s->setPosition(at);
                s->setLayer(ShotCaster::kEnemyLayer);
                s->addComponent<AiHealth>()->health = 1e9f;
                SceneObject* body = box(at + Vec3(0, 1, 0), Vec3(0.6f, 1.2f, 0.4f), ShotCaster::kEnemyLayer);
                body->setParent(s);
                body->setTag("HitBox");
                SceneObject* head = world.createObject("Head", s);
                head->setPosition(at + Vec3(0, 1.8f, 0));
                head->setTag("Headshot");
                head->setLayer(ShotCaster::kEnemyLayer);
                head->addComponent<SphereCollider>()->setRadius(0.2f);
                made += 2;
            } else {
                float h = tall(rng);
                box(Vec3(at.x, h * 0.5f, at.z), Vec3(wide(rng), h, wide(rng)), 0);
                ++made;
            }
        }

        world.store().setInt("EquipedWeaponID", 24);
        player = world.createObject("Player");
        player->setTag("Player");
        player->setActive(false);
        player->addComponent<CharacterMover>()->setCenter(Vec3(0, 1, 0));
        look = player->addComponent<LookRotator>();
        camera = world.createObject("Camera", player);
        camera->setLocalPosition(Vec3(0, 1.75f, 0));
        pitch = camera->addComponent<CameraRotator>();
        inventory = player->addComponent<WeaponInventory>();
        bench::fillWithEndlessGuns(world, *inventory, camera, camera, pitch);
        player->setActive(true);
        caster = inventory->currentWeaponObject()->getComponent<ShotCaster>();
        for (int i = 0; i < 10; ++i) world.step(1.0 / 60);
    }
};

void BM_PlayerKitFrame(benchmark::State& state) {
    KitLevel level(int(state.range(0)));
    level.input->press("Fire");
    level.input->setAxis("Mouse X", 0.7f);
    level.input->setAxis("Mouse Y", 0.02f);
    Time& t = level.world.time();
    long frames = 0;
    for (auto _ : state) {
        // One frame of game time for the kit, as the world's frame step calls it.
        t.time += 1.0 / 60;
        t.deltaTime = 1.0f / 60;
        level.look->onFrame();
        level.pitch->onFrame();
        level.inventory->onFrame();
        level.caster->onFrame();
        ++frames;
    }
    state.counters["shots"] = benchmark::Counter(double(level.caster->shotsFired()) / double(frames));
}
BENCHMARK(BM_PlayerKitFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// Rays all round from eye height, from level ground to a little upwards: most meet something.
std::vector<Vec3> rayDirections() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> yaw(-3.14159f, 3.14159f), dip(-0.15f, 0.05f);
    std::vector<Vec3> dirs(1024);
    for (Vec3& d : dirs) {
        float a = yaw(rng), y = dip(rng);
        d = glm::normalize(Vec3(std::sin(a), y, std::cos(a)));
    }
    return dirs;
}

void BM_PelletRay(benchmark::State& state) {
    KitLevel level(int(state.range(0)));
    std::vector<Vec3> dirs = rayDirections();
    Vec3 origin = level.camera->position();
    size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        hits += level.caster->castRay(origin, dirs[i++ & 1023]);
    }
    state.counters["hit"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_PelletRay)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// The same rays through the physics service alone: what the kit adds is the difference.
void BM_PhysicsRayAlone(benchmark::State& state) {
    KitLevel level(int(state.range(0)));
    std::vector<Vec3> dirs = rayDirections();
    Vec3 origin = level.camera->position();
    size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(level.physics->raycast(origin, dirs[i++ & 1023], hit, level.caster->range));
    }
}
BENCHMARK(BM_PhysicsRayAlone)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
