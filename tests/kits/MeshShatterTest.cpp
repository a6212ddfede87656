/*
 * Checks that shattering an object hides its shapes and colliders, throws a limited number of
 * physics fragments and removes them after their lifetime. The fixture builds targets with a shape
 * and collider on the root and a second shape on a child. Each world's MeshShatter is reached
 * through of(world), so its settings and its count of live fragments are shared by the objects
 * shattered in one test.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/view/Shape.h"
#include "kits/shatter/MeshShatter.h"

namespace fps::test {
namespace {

class Shatter : public KitFixture {
protected:
    Shatter() { floor(); }
    /// A barrel-like object: two shapes and a collider, one of them on a child.
    SceneObject* target(const Vec3& at) {
        SceneObject* o = world.createObject("Target");
        o->setPosition(at);
        auto* s = o->addComponent<Shape>();
        s->size = Vec3(0.6f, 1.2f, 0.6f);
        // Half the 1.2 m height, so the shape reaches from the object's origin up to 1.2 m.
        s->center = Vec3(0, 0.6f, 0);
        s->color = Color{0.8f, 0.1f, 0.1f, 1};
        o->addComponent<BoxCollider>()->setSize(Vec3(0.6f, 1.2f, 0.6f));
        SceneObject* band = world.createObject("Band", o);
        band->addComponent<Shape>()->color = Color{0.9f, 0.8f, 0.1f, 1};
        band->setLocalScale(Vec3(0.62f, 0.1f, 0.62f));
        return o;
    }
    int live() { return MeshShatter::of(world).liveFragments(); }
};

TEST_F(Shatter, HidesTheObjectAndThrowsFragmentsThatVanish) {
    SceneObject* o = target(Vec3(0, 0, 0));
    step();
    const int thrown = MeshShatter::of(world).shatter(*o);
    EXPECT_GT(thrown, 8);
    EXPECT_LE(thrown, 24);
    EXPECT_EQ(live(), thrown);
    EXPECT_FALSE(o->getComponent<Shape>()->enabled());
    EXPECT_FALSE(o->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(o->find("Band")->getComponent<Shape>()->enabled());
    EXPECT_TRUE(o->activeSelf()) << "the object itself stays, its scripts may still run";
    std::vector<RigidBody*> bodies = world.findAllLive<RigidBody>();
    // The floor and the target have colliders but no rigid body, so the bodies found here are the
    // fragments.
    EXPECT_EQ(int(bodies.size()), thrown);
    step(30);
    float rising = 0;
    // Takes the fastest piece, since some may already have slowed down.
    for (RigidBody* b : world.findAllLive<RigidBody>()) rising = std::max(rising, glm::length(b->velocity()));
    EXPECT_GT(rising, 1.0f) << "the pieces fly";
    stepSeconds(MeshShatter::of(world).settings.fragmentLifetime + 0.2);
    EXPECT_EQ(live(), 0);
    EXPECT_TRUE(world.findAllLive<RigidBody>().empty());
}

TEST_F(Shatter, ASecondShatterOfOneObjectDoesNothing) {
    SceneObject* o = target(Vec3(0, 0, 0));
    step();
    const int first = MeshShatter::of(world).shatter(*o);
    // The object is remembered as shattered, so the second call returns 0 and leaves the live
    // count as it was.
    EXPECT_EQ(MeshShatter::of(world).shatter(*o), 0);
    EXPECT_EQ(live(), first);
    EXPECT_TRUE(MeshShatter::of(world).shattered(*o));
}

TEST_F(Shatter, TheLiveFragmentsNeverPassTheCap) {
    MeshShatter& m = MeshShatter::of(world);
    // If the first target threw 24 pieces, the second would have room for 6 and the later ones for
    // none.
    m.settings.maxLiveFragments = 30;
    std::vector<int> thrown;
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        SceneObject* o = target(Vec3(float(i) * 3, 0, 0));
        step();
        thrown.push_back(m.shatter(*o));
        total += thrown.back();
        EXPECT_LE(live(), 30);
    }
    // Equal only while no fragment has expired, which holds because the loop takes just five
    // frames.
    EXPECT_EQ(live(), total);
    EXPECT_GT(thrown[1], 0);
    EXPECT_LT(thrown[1], thrown[0]) << "the second throws only what still fits";
    EXPECT_EQ(thrown[4], 0) << "no room left";
    // Once the first pieces have gone there is room again.
    stepSeconds(m.settings.fragmentLifetime + 0.2);
    // A new object is needed, because one that has been shattered throws nothing again.
    SceneObject* later = target(Vec3(0, 0, 5));
    step();
    EXPECT_GT(m.shatter(*later), 0);
}

TEST_F(Shatter, AnObjectWithNothingToShowThrowsNothing) {
    // It has no shape to break up, so there is nothing to make fragments from.
    SceneObject* empty = world.createObject("Empty");
    EXPECT_EQ(MeshShatter::of(world).shatter(*empty), 0);
    EXPECT_EQ(live(), 0);
}

}  // namespace
}  // namespace fps::test
