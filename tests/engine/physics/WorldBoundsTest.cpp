// Geometry outside the world's bounds (±100 km, or not a number) is reported once and kept out of
// the simulation, for as long as it stays out; the rest of the world works as before.
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestWorld.h"
#include "engine/physics/WorldBounds.h"

namespace fps::test {
namespace {

// Comparisons such as x > limit are false for NaN, so a plain range check can let it through.
// Infinity does compare as too large, which is why both are tried.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class WorldBounds : public PhysicsFixture {
protected:
    // The slash before and the colon after the name keep one object's reports apart from those of
    // another whose name contains it. The whole captured log is searched, so the count adds up
    // over a test and does not start again after each check.
    int outsideReports(const std::string& name) const {
        int n = 0;
        for (auto& l : world.log().captured())
            n += l.level == LogLevel::Error && l.text.find("/" + name + ":") != std::string::npos &&
                 l.text.find("outside the world") != std::string::npos;
        return n;
    }
};

TEST_F(WorldBounds, FarStaticGeometryIsReportedAndLeftOut) {
    // The cases go out in different ways: by position, by size alone, by only one end, and by
    // values that are not finite. HugeBox has its centre at the origin, so looking at positions
    // alone would miss it.
    const struct {
        const char* name;
        Vec3 at;
        Vec3 size;
    } cases[] = {
        {"At1e30", Vec3(1e30f, 1, 0), Vec3(1)},
        {"JustBeyond", Vec3(0, 0, -kWorldLimit - 10), Vec3(1)},
        {"ReachingOut", Vec3(kWorldLimit - 1, 0, 0), Vec3(4, 1, 1)},  // its centre inside, its far end not
        {"NotANumber", Vec3(kNaN, 0, 0), Vec3(1)},
        {"Infinite", Vec3(0, kInf, 0), Vec3(1)},
        {"HugeBox", Vec3(0, 0, 0), Vec3(1e30f, 1, 1)},
    };
    floor();
    for (const auto& c : cases) box(c.name, c.at, c.size);
    step(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* collider = world.findObject(std::string("/") + c.name)->getComponent<BoxCollider>();
        EXPECT_FALSE(collider->inSimulation());
        Vec3 mn, mx;
        // False means there are no bounds to give, so mn and mx are not read afterwards.
        EXPECT_FALSE(collider->worldBounds(mn, mx));
        EXPECT_EQ(outsideReports(c.name), 1) << "reported once, not every step";
    }
    EXPECT_EQ(physics->colliderCount(), 1) << "only the floor";
    // Just inside is inside.
    SceneObject* edge = box("Edge", Vec3(kWorldLimit - 1, 0, 0), Vec3(1));
    step();
    // The box's far face is at the limit less 1 plus 0.5, half a metre inside.
    EXPECT_TRUE(edge->getComponent<BoxCollider>()->inSimulation());

    // The rest of the world is unharmed: bodies fall onto the floor, rays hit it.
    SceneObject* ball = body("Ball", Vec3(0, 3, 0), false);
    stepSeconds(2);
    // The ball falls where HugeBox was put. Had that box stayed in the simulation, its top at 0.5
    // would have held the ball at 1.0.
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(5, 10, 5), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.object->name(), "Floor");
}

TEST_F(WorldBounds, CodeMovingGeometryOutAndBackTakesItOutAndBack) {
    floor();
    SceneObject* wall = box("Wall", Vec3(0, 1, 5), Vec3(4, 2, 1));
    auto* collider = wall->getComponent<BoxCollider>();
    RaycastHit hit;
    step();
    // Shows that the wall can be hit to begin with, so that the miss after the move means it was
    // taken out.
    ASSERT_TRUE(physics->raycast(Vec3(0, 1, 0), kForward, hit));

    wall->setPosition(Vec3(0, 1, 1e30f));
    step();
    EXPECT_FALSE(collider->inSimulation());
    EXPECT_FALSE(physics->raycast(Vec3(0, 1, 0), kForward, hit, 100));
    EXPECT_EQ(outsideReports("Wall"), 1);
    wall->setPosition(Vec3(0, 1, 2e30f));
    step();
    EXPECT_EQ(outsideReports("Wall"), 1) << "moving about out there says nothing new";

    wall->setPosition(Vec3(0, 1, 5));
    // Syncing alone brings the wall back; no step is needed before it can be hit again.
    physics->syncTransforms();
    EXPECT_TRUE(collider->inSimulation());
    ASSERT_TRUE(physics->raycast(Vec3(0, 1, 0), kForward, hit));
    EXPECT_EQ(hit.object, wall);
    EXPECT_TRUE(loggedContaining("/Wall is back inside the world"));

    wall->setPosition(Vec3(kNaN, 1, 5));
    step();
    EXPECT_FALSE(collider->inSimulation());
    // Coming back inside ended the first trip, so this is a new report and the total goes from 1
    // to 2.
    EXPECT_EQ(outsideReports("Wall"), 2) << "a second trip out is reported again";
}

TEST_F(WorldBounds, BodiesLeavingTheWorldStopAtItsEdge) {
    SceneObject* shot = body("Shot", Vec3(0, 0, 0), false, 0.1f);
    shot->getComponent<RigidBody>()->setUseGravity(false);
    // At 2e6 m/s a frame of 1/60 s covers about 33 km, so the body passes the 100 km limit after
    // some 0.05 s, well within the half second run below.
    shot->getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 2e6f));
    // A body that starts out there never enters.
    SceneObject* far = body("Far", Vec3(0, -1e30f, 0), false);
    SceneObject* lifted = body("Lifted", Vec3(0, 0, 0), true);
    // A kinematic body moved by code has to be caught as well, not only bodies carried out by
    // their own velocity.
    lifted->setPosition(Vec3(kInf, 0, 0));
    stepSeconds(0.5);
    const float stoppedAt = shot->position().z;
    EXPECT_GT(stoppedAt, kWorldLimit);
    // The body may overshoot by one frame of travel, about 33 km, plus a metre of slack. Had it
    // gone on for the full 0.5 s it would be near 1000 km.
    EXPECT_LT(stoppedAt, kWorldLimit + 2e6f / 60.0f + 1.0f) << "it stops in the step it leaves";
    EXPECT_EQ(outsideReports("Shot"), 1);
    EXPECT_EQ(outsideReports("Far"), 1);
    EXPECT_EQ(outsideReports("Lifted"), 1);
    EXPECT_FALSE(far->getComponent<SphereCollider>()->inSimulation());
    // The position is neither clamped to the edge nor reset.
    EXPECT_EQ(far->position().y, -1e30f) << "left where it was put";
    // All three bodies are out. The floor is laid only after this check, as it would be counted
    // too.
    EXPECT_EQ(physics->colliderCount(), 0);

    // Brought back by code, it takes part again.
    floor();
    shot->setPosition(Vec3(0, 3, 0));
    shot->getComponent<RigidBody>()->setUseGravity(true);
    // The old speed would carry the body straight out again; from rest, gravity alone brings it
    // down to its radius of 0.1 above the floor.
    shot->getComponent<RigidBody>()->setVelocity(Vec3(0));
    stepSeconds(2);
    EXPECT_TRUE(shot->getComponent<SphereCollider>()->inSimulation());
    EXPECT_NEAR(shot->position().y, 0.1f, 0.05f);
}

TEST_F(WorldBounds, WhatRestsOnGeometryThatLeavesWakesAndFalls) {
    // The shelf's top is at 1 + 0.1 = 1.1, so the sphere of radius 0.5 comes to rest at 1.6, and
    // at 0.5 once only the floor is left.
    SceneObject* shelf = box("Shelf", Vec3(0, 1, 0), Vec3(4, 0.2f, 4));
    floor();
    SceneObject* crate = body("Crate", Vec3(0, 1.7f, 0), false);
    stepSeconds(3);  // long enough to fall asleep on the shelf
    // Stops the test here if the body did not settle on the shelf, since the fall checked below
    // would then prove nothing.
    ASSERT_NEAR(crate->position().y, 1.6f, 0.05f);
    shelf->setPosition(Vec3(0, 1, 1e30f));
    stepSeconds(2);
    // A body left asleep would still hang at 1.6, so reaching the floor shows that taking the
    // shelf out woke it.
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace fps::test
