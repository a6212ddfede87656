/*
 * Moves objects through and around a trigger zone, and drops a rock on a floor, then counts the
 * lines that listening probes leave in a shared journal. A line reads listener, event, other
 * object, so "Zone:exit:Visitor" is the zone hearing the visitor leave, and the two sides of a
 * pair are counted apart. A position, layer or body change takes effect in the steps that follow
 * it, so tests change something, step, then count. Deactivation differs: its exit is expected
 * before the call returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestWorld.h"

namespace fps::test {
namespace {

/// A trigger zone (4 m box at the origin) and a kinematic visitor outside it, both listening.
class Zones : public PhysicsFixture {
protected:
    // The steps run with the visitor still at x = 10, well outside the box's -2 to 2, so a later
    // enter comes from the test's own move.
    Zones() {
        zone = box("Zone", Vec3(0, 0, 0), Vec3(4, 4, 4));
        zone->getComponent<BoxCollider>()->setTrigger(true);
        zone->addComponent<ZoneProbe>();
        visitor = body("Visitor", Vec3(10, 0, 0), /*kinematic=*/true);
        visitor->addComponent<ZoneProbe>();
        step(2);
    }
    void moveInside() {
        visitor->setPosition(Vec3(0.5f, 0, 0));
        step(2);
    }
    int enters() const { return journalCount("Zone:enter:Visitor"); }
    int exits() const { return journalCount("Zone:exit:Visitor"); }

    SceneObject* zone = nullptr;
    SceneObject* visitor = nullptr;
};

TEST_F(Zones, BothSidesHearOneEnterAndOneExitWhenABodyPassesThrough) {
    // Quarter-metre steps are exact in a float, so the loop makes 81 moves and ends at exactly
    // -10. The zone is 4 m wide, so the visitor overlaps it for many frames in a row and a
    // repeated enter would show.
    for (float x = 10; x >= -10; x -= 0.25f) {
        visitor->setPosition(Vec3(x, 0, 0));
        step();
    }
    EXPECT_EQ(enters(), 1);
    EXPECT_EQ(exits(), 1);
    EXPECT_EQ(journalCount("Visitor:enter:Zone"), 1);
    EXPECT_EQ(journalCount("Visitor:exit:Zone"), 1);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(Zones, StayingInsideReportsNothingMore) {
    moveInside();
    for (int i = 0; i < 30; ++i) {
        // The visitor drifts from x = 0.5 to 0.79, so it moves in each frame yet stays inside.
        visitor->setPosition(Vec3(0.5f + 0.01f * float(i), 0, 0));
        step();
    }
    EXPECT_EQ(enters(), 1);
    EXPECT_EQ(exits(), 0);
}

// One way to end an overlap, with the exits expected on each side. The action gets both objects
// because some cases act on the zone and others on the visitor.
struct LeaveCase {
    const char* name;
    std::function<void(World&, SceneObject* zone, SceneObject* visitor)> leave;
    // Only sides whose object stays active hear the exit.
    bool zoneHears;
    bool visitorHears;
};

class LeavingTheZone : public Zones, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheZone, EndsThePairOnceAtOnce) {
    moveInside();
    // Without a begun pair, an exit count of 0 would prove nothing.
    ASSERT_EQ(enters(), 1);
    GetParam().leave(world, zone, visitor);
    step();  // a destroy completes at the end of this frame
    // The extra frames give a second exit or a stray enter time to show up.
    step(3);
    EXPECT_EQ(exits(), GetParam().zoneHears ? 1 : 0) << GetParam().name;
    EXPECT_EQ(journalCount("Visitor:exit:Zone"), GetParam().visitorHears ? 1 : 0) << GetParam().name;
    EXPECT_EQ(enters(), 1) << "nothing re-enters by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheZone,
    ::testing::Values(
        LeaveCase{"visitor deactivated", [](World&, SceneObject*, SceneObject* v) { v->setActive(false); }, true, false},
        LeaveCase{"visitor destroyed", [](World& w, SceneObject*, SceneObject* v) { w.destroy(v); }, true, false},
        LeaveCase{"visitor collider disabled",
                  [](World&, SceneObject*, SceneObject* v) { v->getComponent<SphereCollider>()->setEnabled(false); },
                  true, true},
        LeaveCase{"zone deactivated", [](World&, SceneObject* z, SceneObject*) { z->setActive(false); }, false, true},
        LeaveCase{"zone destroyed", [](World& w, SceneObject* z, SceneObject*) { w.destroy(z); }, false, true}),
    [](const auto& info) {
        // Test names may not contain spaces, so "zone destroyed" becomes "zone_destroyed".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Zones, ExitFiresBeforeTheDeactivatingCallReturns) {
    moveInside();
    // There is no step after this call, so the exit has to be delivered inside it.
    visitor->setActive(false);
    EXPECT_EQ(exits(), 1);
}

// The visitor stays at x = 0.5 throughout. Its two enters come from moving in and from waking up
// there, and its one exit from the deactivation.
TEST_F(Zones, ReactivatingInsideEntersAgainOnce) {
    moveInside();
    visitor->setActive(false);
    step(2);
    visitor->setActive(true);
    step(3);
    EXPECT_EQ(enters(), 2);
    EXPECT_EQ(exits(), 1);
    EXPECT_EQ(journalCount("Visitor:enter:Zone"), 2);
}

TEST_F(Zones, DestroyingAfterDeactivatingDoesNotExitTwice) {
    moveInside();
    visitor->setActive(false);
    // The deactivation has already ended the pair, so the destroy has no exit left to report.
    world.destroy(visitor);
    step(3);
    EXPECT_EQ(exits(), 1);
}

TEST_F(Zones, AMoverWalkingThroughEntersAndExits) {
    floor();
    // The walker starts at x = -6, short of the zone's near face at x = -2, so the walk itself has
    // to cause both events.
    CharacterMover* m = mover(Vec3(-6, 0, 0));
    m->gameObject().addComponent<ZoneProbe>();
    walk(*m, Vec3(4, 0, 0), 3.5);
    EXPECT_EQ(journalCount("Zone:enter:Walker"), 1);
    EXPECT_EQ(journalCount("Zone:exit:Walker"), 1);
    EXPECT_EQ(journalCount("Walker:enter:Zone"), 1);
}

TEST_F(Zones, ADynamicBodyFallingThroughIsReported) {
    // The rock carries no probe, so just the zone's side is in the journal. No floor is built
    // here, which lets it fall out below.
    body("Rock", Vec3(0, 6, 0), /*kinematic=*/false, 0.3f);
    step(120);
    EXPECT_EQ(journalCount("Zone:enter:Rock"), 1);
    EXPECT_EQ(journalCount("Zone:exit:Rock"), 1);
}

TEST_F(Zones, LayersThatDoNotCollideDoNotReport) {
    LayerMatrix layers;
    layers.setCollides(3, 0, false);
    physics->setLayers(layers);
    // Layer 3 ignores layer 0, so the move inside stays silent. Going back to layer 0 starts the
    // pair without another move.
    visitor->setLayer(3);
    moveInside();
    EXPECT_EQ(enters(), 0);
    visitor->setLayer(0);
    step(2);
    EXPECT_EQ(enters(), 1) << "a layer change takes effect at the next step";
}

TEST_F(Zones, StaticCollidersDoNotReportToEachOther) {
    // The crate spans x = 0 to 1, fully inside the zone, so silence can't be due to a missing
    // overlap.
    box("Crate", Vec3(0.5f, 0, 0), Vec3(1, 1, 1));
    step(3);
    EXPECT_EQ(journalCount("Zone:enter:Crate"), 0);
}

// Gives the hit tests a world without the zone and visitor.
class Hits : public PhysicsFixture {};

TEST_F(Hits, ABodyLandingOnTheFloorHitsItOnceWithTheNormalUp) {
    floor()->addComponent<ZoneProbe>();
    SceneObject* rock = body("Rock", Vec3(0, 2, 0), /*kinematic=*/false, 0.25f);
    auto* probe = rock->addComponent<ZoneProbe>();
    step(180);
    EXPECT_EQ(journalCount("Rock:hit:Floor"), 1) << "resting contact does not hit again";
    EXPECT_EQ(journalCount("Floor:hit:Rock"), 1);
    EXPECT_GT(probe->lastHit.normal.y, 0.9f) << "the normal points from the floor to the rock";
    // The velocity is the other object's minus the listener's own: a still floor (0) against a
    // rock falling at -5 gives +5.
    EXPECT_GT(probe->lastHit.relativeVelocity.y, 2.0f) << "the floor comes up at the falling rock";
    // The sphere's radius is 0.25, so at rest its centre is that far above the floor's top at y =
    // 0.
    EXPECT_NEAR(rock->position().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace fps::test
