// An explosion's blast against 300 colliders in reach (every tenth a soldier part on the enemy
// layer with a damage receiver, the rest loose crates with bodies), with its "On Enemy" lines and
// "Damage" messages; and five barrels shattering in one frame (their explosions excluded). Targets:
// the blast under 1 ms, the five shatters under 2 ms. Run by hand in a Release build; figures in
// docs/performance.md.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/view/Shape.h"
#include "kits/shatter/MeshShatter.h"
#include "mission/explosionForce.h"
#include "platform/MemoryProgressStore.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

/// Takes the blast's damage as a soldier's health would.
class BenchDamageSink : public Component {
    FPS_COMPONENT(BenchDamageSink)
public:
    float taken = 0;
    void Damage(float amount) { taken += amount; }
};
FPS_DEFINE_COMPONENT(BenchDamageSink)
void BenchDamageSink::reflect(ClassBuilder<BenchDamageSink>& c) { c.op("Damage", &BenchDamageSink::Damage); }

namespace {

struct BlastField {
    World world;
    PhysicsWorld* physics = nullptr;

    explicit BlastField(int colliders) {
        world.setStore(std::make_shared<MemoryProgressStore>());
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> r(-3.2f, 3.2f);
        for (int i = 0; i < colliders; ++i) {
            SceneObject* o = world.createObject("Thing");
            o->setPosition(Vec3(r(rng), 0.5f + 0.5f * float(i % 5), r(rng)));
            o->addComponent<BoxCollider>()->setSize(Vec3(0.3f));
            if (i % 10 == 0) {
                o->setLayer(14);
                o->addComponent<BenchDamageSink>();
            } else {
                o->addComponent<RigidBody>()->setKinematic(false);
            }
        }
        world.step(1.0 / 60.0);
    }
};

void BM_ExplosionBlast300(benchmark::State& state) {
    BlastField field(300);
    World& w = field.world;
    w.log().enableCapture(false);
    int damaged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject* e = w.createObject("Explosion");
        e->setActive(false);
        auto* x = e->addComponent<explosionForce>();
        x->radius = 5.0f;
        e->setActive(true);
        state.ResumeTiming();
        x->onFirstFrame();
        state.PauseTiming();
        damaged = x->damagedColliders();
        w.destroy(e);
        w.step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["damaged"] = damaged;
}
BENCHMARK(BM_ExplosionBlast300)->Unit(benchmark::kMicrosecond);

void BM_FiveBarrelsShatterInOneFrame(benchmark::State& state) {
    World world;
    world.setStore(std::make_shared<MemoryProgressStore>());
    world.addService(std::make_unique<PhysicsWorld>(world));
    int thrown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneObject*> barrels;
        for (int i = 0; i < 5; ++i) {
            SceneObject* b = world.createObject("Barrel");
            b->setPosition(Vec3(float(i) * 2.0f, 0.6f, 0));
            auto* s = b->addComponent<Shape>();
            s->shape = "capsule";
            s->size = Vec3(0.6f, 0.6f, 0.6f);
            b->addComponent<BoxCollider>()->setSize(Vec3(0.6f, 1.2f, 0.6f));
            barrels.push_back(b);
        }
        world.step(1.0 / 60.0);
        state.ResumeTiming();
        thrown = 0;
        for (SceneObject* b : barrels) thrown += MeshShatter::of(world).shatter(*b);
        world.step(1.0 / 60.0);  // the frame the fragments first fly in
        state.PauseTiming();
        for (SceneObject* b : barrels) world.destroy(b);
        // Frames are capped at a third of a second: step until every fragment has gone.
        while (MeshShatter::of(world).liveFragments() > 0) world.step(0.25);
        world.step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["fragments"] = thrown;
}
BENCHMARK(BM_FiveBarrelsShatterInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fps

BENCHMARK_MAIN();
