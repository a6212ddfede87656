/*
 * Runs small worlds through loading, activation, frames and destruction, and compares the exact
 * order in which component hooks fire. HookProbe writes "label:hook" entries into one static
 * journal, so a check that compares the whole list fails alike on an absent, an extra or a swapped
 * hook. Tests build objects from scene text or directly through the world, advance time with step,
 * and clear the journal when the entries of their own setup would blur the result. The helper
 * components act from inside a hook, which is how the nested and mid-frame cases arise.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Activates a named object from its own onActivated: the nested activation must run inside.
class Activator : public Component {
    FPS_COMPONENT(Activator)
public:
    Ref<SceneObject> target;
    void onActivated() override {
        // The two entries bracket the call, so whatever the target's hooks write during setActive
        // lands between them; hooks put off until later would land after "activator:after".
        HookProbe::journal().push_back("activator:before");
        if (target) target->setActive(true);
        HookProbe::journal().push_back("activator:after");
    }
};
FPS_DEFINE_COMPONENT(Activator)
void Activator::reflect(ClassBuilder<Activator>& c) { c.field("target", &Activator::target); }

class Lifecycle : public WorldFixture {
protected:
    // The journal is static and outlives each test, so it is emptied here before the test body
    // runs. Scene texts name these classes only as strings, hence the staticClass calls before any
    // load.
    Lifecycle() {
        HookProbe::staticClass();
        Activator::staticClass();
        HookProbe::journal().clear();
    }
    std::vector<std::string>& journal() { return HookProbe::journal(); }
};

TEST_F(Lifecycle, SceneLoadBuildsEverythingThenRunsHooksInFileOrder) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "A", "components": [{"class": "HookProbe", "label": "a"}],
         "children": [{"name": "A1", "components": [{"class": "HookProbe", "label": "a1"}]}]},
        {"name": "B", "components": [{"class": "HookProbe", "label": "b"}]}]})"));
    // Created and activated come as a pair per object, parent before child and then the next root,
    // not as one pass of created followed by one of activated.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:created", "a:activated", "a1:created", "a1:activated",
                                                   "b:created", "b:activated"}));
}

TEST_F(Lifecycle, NestedActivationRunsInsideTheActivatingCall) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Holder", "active": false, "children": [
            {"name": "Manager", "components": [{"class": "HookProbe", "label": "manager"}]}]},
        {"name": "Director", "components": [{"class": "Activator", "target": "/Holder"}]}]})"));
    // Holder comes first in the file but is inactive, so the manager stays silent until Director's
    // hook activates it; its creation and activation then both run inside setActive.
    EXPECT_EQ(journal(), (std::vector<std::string>{"activator:before", "manager:created", "manager:activated",
                                                   "activator:after"}));
}

TEST_F(Lifecycle, InactiveObjectsComeToLifeOnFirstActivationOnly) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Off", "active": false,
        "components": [{"class": "HookProbe", "label": "off"}]}]})"));
    EXPECT_TRUE(journal().empty());
    SceneObject* off = world.findObject("/Off");
    off->setActive(true);
    off->setActive(false);
    off->setActive(true);
    // Two activations give one "created" and two "activated" entries: the second does not create
    // again.
    EXPECT_EQ(journal(), (std::vector<std::string>{"off:created", "off:activated", "off:deactivated", "off:activated"}));
}

TEST_F(Lifecycle, FirstFrameRunsOnceBeforeTheFirstFrameHook) {
    SceneObject* o = world.createObject("P");
    auto* p = o->addComponent<HookProbe>();
    p->recordFrames = true;
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:created", "probe:activated"}));
    step(2);
    // Two steps add one "first" and two "frame" entries. The label reads "probe" because the test
    // sets none.
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:created", "probe:activated", "probe:first", "probe:frame",
                                                   "probe:frame"}));
}

/// Creates a probe from its onFrame: the newcomer waits for the next frame.
class Spawner : public Component {
    FPS_COMPONENT(Spawner)
public:
    bool done = false;
    void onFrame() override {
        // Without the guard the spawner would add a child on each frame, and more than one
        // newcomer would write to the journal.
        if (done) return;
        done = true;
        auto* p = world().createObject("Child")->addComponent<HookProbe>();
        // addComponent on an active object runs created and activated at once, so those two are
        // journalled under the default label; the later hooks carry "late".
        p->label = "late";
        p->recordFrames = true;
    }
};
FPS_DEFINE_COMPONENT(Spawner)
void Spawner::reflect(ClassBuilder<Spawner>&) {}

TEST_F(Lifecycle, ComponentsCreatedDuringAFrameStartNextFrame) {
    world.createObject("S")->addComponent<Spawner>();
    step(1);  // Spawner's first frame and frame; the probe is created inside it
    // Marks where the first step's entries end, so the last check sees what the second step alone
    // added.
    size_t before = journal().size();
    for (size_t i = 0; i < before; ++i) EXPECT_NE(journal()[i], "late:frame");
    step(1);
    EXPECT_EQ(std::vector<std::string>(journal().begin() + long(before), journal().end()),
              (std::vector<std::string>{"late:first", "late:frame"}));
}

/// Makes a frame-recording probe once, from the physics step.
void spawnLateProbe(World& world) {
    SceneObject* o = world.createObject("Born");
    o->setActive(false);  // so the label is set before the first hook
    auto* p = o->addComponent<HookProbe>();
    p->label = "late";
    p->recordFrames = true;
    // Both hooks run inside this call, already under "late", so a journal that is no longer empty
    // tells the test that the probe has been born.
    o->setActive(true);
}

class PhysicsSpawner : public Component {
    FPS_COMPONENT(PhysicsSpawner)
public:
    bool done = false;
    void onPhysicsTick() override {
        if (!done) spawnLateProbe(world());
        // The tick may run many times during the test; the flag keeps it to one probe.
        done = true;
    }
};
FPS_DEFINE_COMPONENT(PhysicsSpawner)
void PhysicsSpawner::reflect(ClassBuilder<PhysicsSpawner>&) {}

/// Stands for the physics service, which dispatches zone and hit hooks inside its fixed step.
class ZoneHookService : public EngineService {
public:
    bool done = false;
    void onFixedStep(World& world, float) override {
        if (!done) spawnLateProbe(world);
        done = true;
    }
};

struct BornInPhysicsCase {
    const char* name;
    // Puts the source of the probe into the world. It runs at the start of the test body, and the
    // probe itself is born in a later step.
    std::function<void(World&)> arrange;
    // GoogleTest finds this friend through its argument type and prints the case name on failure
    // instead of raw bytes.
    friend void PrintTo(const BornInPhysicsCase& c, std::ostream* os) { *os << c.name; }
};

class BornDuringPhysics : public Lifecycle, public ::testing::WithParamInterface<BornInPhysicsCase> {};

TEST_P(BornDuringPhysics, ActsFromTheNextFrame) {
    GetParam().arrange(world);
    // Stops at the frame in which the probe appears. The bound of five turns a spawn that never
    // comes into a failed comparison below instead of an endless loop.
    for (int i = 0; i < 5 && journal().empty(); ++i) step(1);  // the first fixed step falls in frame 2
    // There is no "late:first" or "late:frame" yet, although the whole birth frame has been
    // stepped through.
    EXPECT_EQ(journal(), (std::vector<std::string>{"late:created", "late:activated"}));
    step(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"late:created", "late:activated", "late:first", "late:frame"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BornDuringPhysics,
    ::testing::Values(
        BornInPhysicsCase{"PhysicsTick", [](World& w) { w.createObject("S")->addComponent<PhysicsSpawner>(); }},
        BornInPhysicsCase{"ZoneOrHitHook", [](World& w) { w.addService(std::make_unique<ZoneHookService>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DestroyIsDeferredAndRefsGoNotLive) {
    SceneObject* parent = world.createObject("Parent");
    auto* pp = parent->addComponent<HookProbe>();
    pp->label = "parent";
    SceneObject* child = world.createObject("Child", parent);
    child->addComponent<HookProbe>()->label = "child";
    Ref<SceneObject> pref(parent), cref(child);
    Ref<HookProbe> probe(pp);
    step(1);
    // Drops the setup's entries, among them created and activated under the default label, since
    // the labels are set after addComponent.
    journal().clear();

    world.destroy(parent);
    EXPECT_TRUE(pref) << "still there until the end of the frame";
    EXPECT_TRUE(journal().empty());
    step(1);
    EXPECT_FALSE(pref);
    // Neither the child nor the component was passed to destroy; both go with the parent.
    EXPECT_FALSE(cref);
    EXPECT_FALSE(probe);
    // Deactivation first (parent then child), then destruction children first.
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent:deactivated", "child:deactivated", "child:destroyed",
                                                   "parent:destroyed"}));
}

TEST_F(Lifecycle, DestroyAfterCountsScaledTime) {
    Ref<SceneObject> o(world.createObject("Temp"));
    world.destroyAfter(o.get(), 1.0);
    // The scale changes after the delay was set, so the wait has to follow the scale as frames
    // pass: 1.5 s at 0.5 is 0.75 s, and the further 0.6 s adds 0.3 s, 1.05 s in all, which is past
    // the limit of 1.0 s.
    world.time().timeScale = 0.5f;
    stepSeconds(1.5);
    EXPECT_TRUE(o) << "only 0.75 s of game time";
    stepSeconds(0.6);
    EXPECT_FALSE(o);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooksAndEnablingNotifies) {
    SceneObject* o = world.createObject("P");
    auto* p = o->addComponent<HookProbe>();
    p->recordFrames = true;
    step(1);
    journal().clear();
    p->setEnabled(false);
    step(2);
    p->setEnabled(true);
    step(1);
    // The two disabled frames leave no entry. There is no second "probe:first" either, as that
    // hook was used up in the step before the journal was cleared.
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe:deactivated", "probe:activated", "probe:frame"}));
}

TEST_F(Lifecycle, DestroyingASubtreeDeactivatesTopDownAndDestroysBottomUp) {
    // Root { A { A1, A2 }, B }, one probe each.
    SceneObject* root = world.createObject("Root");
    root->addComponent<HookProbe>()->label = "root";
    SceneObject* a = world.createObject("A", root);
    a->addComponent<HookProbe>()->label = "a";
    world.createObject("A1", a)->addComponent<HookProbe>()->label = "a1";
    world.createObject("A2", a)->addComponent<HookProbe>()->label = "a2";
    world.createObject("B", root)->addComponent<HookProbe>()->label = "b";
    step(1);
    journal().clear();
    world.destroy(root);
    step(1);
    // Deactivation visits an object before its children, siblings in creation order. Destruction
    // starts after that whole walk and takes children before their parent, so A goes after A1 and
    // A2 but before B.
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:deactivated", "a:deactivated", "a1:deactivated",
                                                   "a2:deactivated", "b:deactivated", "a1:destroyed", "a2:destroyed",
                                                   "a:destroyed", "b:destroyed", "root:destroyed"}));
}

class Weapon : public Component {
    FPS_COMPONENT(Weapon)
};
FPS_DEFINE_COMPONENT(Weapon)
void Weapon::reflect(ClassBuilder<Weapon>&) {}

// Adds nothing to Weapon, so the queries below can tell the two apart by class alone.
class Rifle : public Weapon {
    FPS_COMPONENT(Rifle)
};
FPS_DEFINE_COMPONENT(Rifle)
void Rifle::reflect(ClassBuilder<Rifle>&) {}

TEST_F(Lifecycle, FindLiveFindsDerivedClassesOldestFirst) {
    auto* rifle = world.createObject("R")->addComponent<Rifle>();
    EXPECT_EQ(world.findLive<HookProbe>(), nullptr);
    auto* weapon = world.createObject("W")->addComponent<Weapon>();
    auto* rifle2 = world.createObject("R2")->addComponent<Rifle>();
    EXPECT_EQ(world.findLive<Weapon>(), rifle);
    EXPECT_EQ(world.findLive<Rifle>(), rifle);
    // The list follows creation order across classes: the plain weapon sits between the two
    // rifles.
    EXPECT_EQ(world.findAllLive<Weapon>(), (std::vector<Weapon*>{rifle, weapon, rifle2}));
    EXPECT_EQ(world.findAllLive<Rifle>(), (std::vector<Rifle*>{rifle, rifle2}));
    // The rifle stays in the world but drops out of the search once its object is inactive, so the
    // next oldest match, weapon, takes its place.
    rifle->gameObject().setActive(false);
    EXPECT_EQ(world.findLive<Weapon>(), weapon);
    EXPECT_EQ(world.findLive<Component>(), weapon) << "every class derives from the base";
}

TEST_F(Lifecycle, FindLiveReturnsTheOldestActiveInstance) {
    SceneObject* a = world.createObject("A");
    auto* first = a->addComponent<HookProbe>();
    auto* second = world.createObject("B")->addComponent<HookProbe>();
    EXPECT_EQ(world.findLive<HookProbe>(), first);
    a->setActive(false);
    EXPECT_EQ(world.findLive<HookProbe>(), second);
    // B has no parent, so root() is B itself. A is still inactive at this point, which leaves no
    // live probe and a null result.
    world.destroy(second->gameObject().root());
    step(1);
    EXPECT_EQ(world.findLive<HookProbe>(), nullptr);
}

}  // namespace
}  // namespace fps::test
