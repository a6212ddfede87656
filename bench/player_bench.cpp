// One frame of the first-person player with its weapon kit, running in circles through a level of
// 2 000 colliders: the controller (heading, input, movement mode, the mover's collide-and-slide,
// footsteps, animation, regeneration, the HUD's health), the look, the pitch, the inventory and the
// current weapon's aim ray and automatic fire. Target: 60 µs per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "app/GameRuntime.h"
#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioService.h"
#include "BenchGuns.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/view/Camera.h"
#include "kits/fpweapons/CameraRotator.h"
#include "kits/fpweapons/LookRotator.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/playercontroller.h"
#include "platform/MemoryProgressStore.h"
#include "platform/Reflection.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {
namespace {

// Builds and wires the whole scene once, so the timed loop only has to run frames. The world owns
// everything created here; the raw pointers are borrowed handles into it and are valid only while
// this struct lives.
struct PlayerLevel {
    World world;
    TouchInput* input = nullptr;
    playercontroller* player = nullptr;
    LookRotator* look = nullptr;
    CameraRotator* pitch = nullptr;
    WeaponInventory* inventory = nullptr;
    ShotCaster* caster = nullptr;

    // Order matters: the services and the store go in first, then the colliders, then the player,
    // which is activated only when fully wired.
    explicit PlayerLevel(int colliders) {
        registerAllComponents();
        GameRuntime::installGameRules(world);
        world.setStore(std::make_shared<MemoryProgressStore>());
        world.addService(std::make_unique<PhysicsWorld>(world));
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        world.addService(std::make_unique<AudioService>(world));
        // The floor is centred half a unit down and is one unit thick, so its top lies at y = 0.
        // The player starts just above it, at 0.05.
        box(Vec3(0, -0.5f, 0), Vec3(300, 1, 300));
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> pos(-120.0f, 120.0f), wide(0.5f, 3.0f), tall(0.5f, 4.0f);
        // Counting starts at 1 because the floor is already one collider: an argument of 2000
        // gives the floor and 1999 boxes. The fixed seed keeps the layout the same from run to run
        // of one build.
        for (int i = 1; i < colliders; ++i) {
            Vec3 at(pos(rng), 0, pos(rng));
            if (glm::length(at) < 12.0f) at *= 3.0f;  // the player's circle stays clear
            float h = tall(rng);
            // Lifting the centre by half the height rests the box on the floor: h = 3 puts the
            // centre at 1.5 and the box spans 0 to 3.
            box(Vec3(at.x, h * 0.5f, at.z), Vec3(wide(rng), h, wide(rng)));
        }

        // Needs the store installed above, and is written before the player is activated.
        world.store().setInt("EquipedWeaponID", 24);
        SceneObject* p = world.createObject("Player");
        // Kept inactive while components are added and references filled in, so nothing becomes
        // active half wired.
        p->setActive(false);
        p->setTag("Player");
        p->setPosition(Vec3(5, 0.05f, 0));
        p->addComponent<CharacterMover>()->setCenter(Vec3(0, 1, 0));
        player = p->addComponent<playercontroller>();
        look = p->addComponent<LookRotator>();
        inventory = p->addComponent<WeaponInventory>();
        SceneObject* camera = world.createObject("Camera", p);
        camera->setTag("MainCamera");
        camera->setLocalPosition(Vec3(0, 1.75f, 0));
        camera->addComponent<Camera>();
        pitch = camera->addComponent<CameraRotator>();
        player->mycamera = camera;
        player->recoilCamera = camera;
        SceneObject* weapons = world.createObject("Weapons", camera);
        weapons->addComponent<AnimationController>();
        player->weaponroot = weapons;
        SceneObject* head = world.createObject("Head", p);
        head->addComponent<AnimationController>();
        player->head = head;
        player->myAudioSource = world.createObject("Loops", p)->addComponent<SoundChannel>();
        player->myAudioSource2 = world.createObject("Shots", p)->addComponent<SoundChannel>();
        player->healthtext = world.createObject("Health")->addComponent<Label>();
        player->healthBar = world.createObject("Bar")->addComponent<Image>();
        bench::fillWithEndlessGuns(world, *inventory, weapons, camera, pitch);
        p->setActive(true);
        // Fetched once, after activation, so the inventory must have a current weapon by now. The
        // benchmark keeps driving this caster even if the selection were to change later.
        caster = inventory->currentWeaponObject()->getComponent<ShotCaster>();
        // Thirty steps of 1/60 s let half a second of game time pass before anything is measured.
        for (int i = 0; i < 30; ++i) world.step(1.0 / 60);
    }

    void box(const Vec3& at, const Vec3& size) {
        SceneObject* o = world.createObject("Box");
        o->setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
    }
};

void BM_PlayerFrame(benchmark::State& state) {
    PlayerLevel level(int(state.range(0)));
    // Pressed once and not released here, so both buttons stay held throughout the loop.
    level.input->press("Run1");
    level.input->press("Fire");
    level.input->setAxis("Horizontal", 0.3f);
    level.input->setAxis("Mouse X", 0.7f);
    level.player->hitpoints = 400.0f;  // regenerating all the while
    // A ceiling this far above the starting 400 keeps regeneration from filling up and dropping
    // out of the measurement.
    level.player->maxhitpoints = 1e9f;
    Time& t = level.world.time();
    for (auto _ : state) {
        // One frame of game time, as the world's frame step runs it for these components.
        t.time += 1.0 / 60;
        // The clock is moved by hand because the loop does not call world.step, which would add
        // the rest of the world to the timing.
        t.deltaTime = 1.0f / 60;
        level.player->onFrame();
        level.look->onFrame();
        level.pitch->onFrame();
        level.inventory->onFrame();
        // Comes after the look and the pitch, so the aim follows this frame's turn.
        level.caster->onFrame();
    }
    // These show that the timed frames did the intended work: a zero in either means the player
    // was not running or the gun never fired.
    state.counters["running"] = level.player->running ? 1 : 0;
    state.counters["shots"] = double(level.caster->shotsFired());
}
BENCHMARK(BM_PlayerFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
