/*
 * Shows that a kit hook belongs to one world and that a subscription ends with the connection that
 * holds it. HookOwner subscribes to soldier damage when it is created and keeps the connection as
 * a member, so removing the component, its object or its scene has to stop the calls. Side
 * supplies a second world, where a kit can run without disturbing subscribers in the first. Two
 * tables feed the parameterised tests: one pairs a subscription with the action that triggers it,
 * the other lists the ways an owner can go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "KitFixture.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "platform/SceneManager.h"

namespace fps::test {

/// Subscribes to its world's soldier damage when it comes to life and holds the subscription; the
/// subscriber only counts, into a counter that outlives it, so a call after the owner went shows.
class HookOwner : public Component {
    FPS_COMPONENT(HookOwner)
public:
    static int& calls() {
        static int n = 0;
        return n;
    }
    void onCreated() override {
        // The lambda captures nothing, so a call after the owner has gone would raise the counter
        // and not touch a freed component.
        connection_ = AiHealth::hooks(world()).onDamaged.subscribe([](AiHealth&, float) { ++calls(); });
    }

private:
    // Destroying the component destroys this connection, and that is what ends the subscription.
    HookConnection connection_;
};

FPS_DEFINE_COMPONENT(HookOwner)
void HookOwner::reflect(ClassBuilder<HookOwner>&) {}

namespace {

/// A bare world with physics: what a second game side by side would have.
struct Side {
    World world;
    Side() { world.addService(std::make_unique<PhysicsWorld>(world)); }
};

// One row per hook. `trigger` builds the objects it needs in the world it is given, so the same
// row can run in either world.
struct IsolationCase {
    const char* name;
    /// Subscribes a counting subscriber to one kit's hook of the world.
    std::function<HookConnection(World&, int& calls)> subscribe;
    /// Makes that kit run the hook once in the world.
    std::function<void(World&)> trigger;
};

// GoogleTest picks this up by overload lookup to print the parameter by name; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const IsolationCase& c, std::ostream* os) { *os << c.name; }

class KitHooksApart : public ::testing::TestWithParam<IsolationCase> {};

TEST_P(KitHooksApart, ASubscriberRunsForItsOwnWorldOnly) {
    Side mine, other;
    // Declared before the connection and so destroyed after it, because the subscriber holds a
    // reference to this counter.
    int calls = 0;
    HookConnection c = GetParam().subscribe(mine.world, calls);
    // The other world runs first, while the count is still 0. Running the subscriber's own world
    // afterwards proves that the trigger works, so the 0 was not just a kit that did nothing.
    GetParam().trigger(other.world);
    EXPECT_EQ(calls, 0) << "the other world's kit ran this world's subscriber";
    GetParam().trigger(mine.world);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, KitHooksApart, ::testing::Values(
    IsolationCase{"SoldierDamage",
        [](World& w, int& calls) { return AiHealth::hooks(w).onDamaged.subscribe([&calls](AiHealth&, float) { ++calls; }); },
        [](World& w) { w.createObject("Soldier")->addComponent<AiHealth>()->Damage(10.0f); }},
    IsolationCase{"ShotHit",
        [](World& w, int& calls) { return ShotCaster::hooks(w).onBarrelHit.subscribe([&calls](ShotCaster&, ShotHit&) { ++calls; }); },
        [](World& w) {
            SceneObject* barrel = w.createObject("Barrel");
            barrel->setTag("Barrel");
            barrel->setPosition(Vec3(0, 0, 5));
            barrel->addComponent<BoxCollider>()->setSize(Vec3(1, 1, 1));
            // This world is not stepped, so the barrel's position is passed to physics by hand
            // before the ray is cast.
            w.service<PhysicsWorld>()->syncTransforms();
            auto* caster = w.createObject("Gun")->addComponent<ShotCaster>();
            Vec3 origin, direction;
            caster->aimRay(origin, direction);
            // A fatal assertion returns from this lambda alone; the test body goes on to its own
            // checks.
            ASSERT_TRUE(caster->castRay(origin, direction));
        }},
    IsolationCase{"BombSet",
        [](World& w, int& calls) { return RemoteBomb::hooks(w).onBombSet.subscribe([&calls](RemoteBomb&) { ++calls; }); },
        [](World& w) { w.createObject("Bomb")->addComponent<RemoteBomb>()->Fire(); }},
    IsolationCase{"BombDetonated",
        [](World& w, int& calls) {
            return RemoteBomb::hooks(w).onDetonated.subscribe([&calls](RemoteBomb&, const Vec3&) { ++calls; });
        },
        [](World& w) {
            auto* bomb = w.createObject("Bomb")->addComponent<RemoteBomb>();
            // The first call sets the charge and the second sets it off, so one trigger gives one
            // detonation.
            bomb->Fire();
            bomb->Fire();
        }}),
    [](const auto& info) { return std::string(info.param.name); });

class KitHooks : public KitFixture {
protected:
    // The counter is static and shared by the tests in this process, so a count left by an earlier
    // test would otherwise add to this one.
    KitHooks() { HookOwner::calls() = 0; }
};

TEST_F(KitHooks, WithoutASubscriberInItsWorldTheSoldierDiesByTheKitsOwnTest) {
    Side other;
    auto* far = other.world.createObject("Soldier")->addComponent<AiHealth>();
    Soldier near = soldier(Vec3(0, 0, 5));
    // Subscribed in the fixture's world alone. Both soldiers take 150, but the one in the other
    // world has no subscriber to decide for it.
    subscribe(AiHealth::hooks(world).onDamaged, [](AiHealth&, float) {});
    near.health->Damage(150.0f);
    far->Damage(150.0f);
    EXPECT_FALSE(near.health->isDead()) << "here the subscriber decides, and it lets the soldier stand";
    EXPECT_TRUE(far->isDead());
}

struct LeaveCase {
    const char* name;
    /// Makes the owner go (and lets the world finish the frame).
    std::function<void(World&, SceneObject* owner)> leave;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// KitHooks already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class OwnerLeaves : public KitHooks, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(OwnerLeaves, ItsSubscriptionGoesWithIt) {
    // Makes the class known before the scene text asks for it by name.
    HookOwner::staticClass();
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Owner", "components": [{"class": "HookOwner"}]}]})"));
    Soldier s = soldier(Vec3(0, 0, 5));
    // One case replaces the scene. The soldier has to survive that, since the test goes on to use
    // its health pointer.
    world.markSurvive(s.root);
    // 100 - 150 = -50, yet the soldier stands because the owner's subscriber does not call Die.
    s.health->Damage(150.0f);
    ASSERT_EQ(HookOwner::calls(), 1);
    ASSERT_FALSE(s.health->isDead()) << "the owner's subscriber lets it stand";
    GetParam().leave(world, world.findObject("/Owner"));
    // Health is already below zero, so a single point of damage is enough for the kit's own test
    // to kill once the subscriber has gone.
    s.health->Damage(1.0f);
    EXPECT_EQ(HookOwner::calls(), 1) << "called after its owner went";
    EXPECT_TRUE(s.health->isDead()) << "with no subscriber left the kit's own death test is back";
}

INSTANTIATE_TEST_SUITE_P(Table, OwnerLeaves, ::testing::Values(
    LeaveCase{"ObjectDestroyed", [](World& w, SceneObject* owner) { w.destroy(owner); w.step(1.0 / 60.0); }},
    LeaveCase{"ComponentDestroyed", [](World& w, SceneObject* owner) {
        w.destroy(owner->getComponent<HookOwner>());
        // The frame lets the destruction finish, and the connection goes with the component.
        w.step(1.0 / 60.0);
    }},
    LeaveCase{"SceneReplaced", [](World& w, SceneObject*) {
        // Loading an empty scene removes the owner without a further step, as the next check
        // confirms.
        ASSERT_TRUE(w.scenes().loadSceneFromText("Next", R"({"objects": []})"));
        ASSERT_FALSE(w.findObject("/Owner"));
    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitHooksWorldGone, ASubscriptionThatOutlivesItsWorldDoesNothing) {
    // Declared outside the block, so the connection is still there after the world and its hook
    // list have been destroyed.
    HookConnection kept;
    {
        Side side;
        kept = ShotCaster::hooks(side.world).onAimOverEnemy.subscribe([](ShotCaster&, bool) {});
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_FALSE(kept.connected());
    kept.disconnect();  // must not reach the freed list
    EXPECT_FALSE(kept.connected());
}

}  // namespace
}  // namespace fps::test
