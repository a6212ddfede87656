/*
 * Checks ray casts and sphere overlaps against small scenes whose hit points can be worked out by
 * hand. Newly created colliders can be queried at once, but an object moved later is found at its
 * new place only after a physics step or syncTransforms(). Rays starts from three boxes on one
 * line, so masks, lengths and triggers decide which of them is hit. Overlaps starts from an empty
 * world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/view/Shape.h"

namespace fps::test {
namespace {

/// Three boxes in a row along +Z: layer 3 at z = 5, layer 0 at z = 10 and z = 15.
class Rays : public PhysicsFixture {
protected:
    Rays() {
        near = box("Near", Vec3(0, 0, 5), Vec3(1), 3);
        mid = box("Mid", Vec3(0, 0, 10), Vec3(1));
        far = box("Far", Vec3(0, 0, 15), Vec3(1));
    }
    SceneObject *near, *mid, *far;
};

TEST_F(Rays, ReportTheNearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0), kForward, hit));
    EXPECT_EQ(hit.object, near);
    EXPECT_EQ(hit.collider, near->getComponent<BoxCollider>());
    // The box is 1 deep and centred at z = 5, so its near face is at 4.5, and the normal points
    // back at the ray's origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The box has a collider but no RigidBody, so the hit names no body.
    EXPECT_EQ(hit.body, nullptr);
}

TEST_F(Rays, IgnoreLayersOutsideTheMask) {
    RaycastHit hit;
    // The inverted mask keeps each layer but 3, so the ray goes through Near and reports Mid
    // behind it.
    ASSERT_TRUE(physics->raycast(Vec3(0), kForward, hit, 100, ~LayerMatrix::maskOf({3})));
    EXPECT_EQ(hit.object, mid);
    EXPECT_FALSE(physics->raycast(Vec3(0), kForward, hit, 100, LayerMatrix::maskOf({7})));
}

TEST_F(Rays, StopAtTheirLength) {
    RaycastHit hit;
    // The two lengths lie just short of and just past the face at 4.5.
    EXPECT_FALSE(physics->raycast(Vec3(0), kForward, hit, 4.4f));
    EXPECT_TRUE(physics->raycast(Vec3(0), kForward, hit, 4.6f));
}

TEST_F(Rays, AllHitsComeNearestFirstOncePerCollider) {
    auto hits = physics->raycastAll(Vec3(0), kForward);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, near);
    EXPECT_EQ(hits[1].object, mid);
    EXPECT_EQ(hits[2].object, far);
    // Near is on layer 3, which leaves Mid and Far.
    EXPECT_EQ(physics->raycastAll(Vec3(0), kForward, 100, LayerMatrix::maskOf({0})).size(), 2u);
}

TEST_F(Rays, PassThroughTriggersUnlessAsked) {
    // The zone stands in front of Near, so it would be the nearest hit if triggers counted by
    // default.
    box("Zone", Vec3(0, 0, 2), Vec3(1))->getComponent<BoxCollider>()->setTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0), kForward, hit));
    EXPECT_EQ(hit.object, near);
    ASSERT_TRUE(physics->raycast(Vec3(0), kForward, hit, 100, kAllLayers, QueryTriggers::Include));
    EXPECT_EQ(hit.object->name(), "Zone");
}

TEST_F(Rays, SeeObjectsMovedByCodeAfterTheNextStep) {
    near->setPosition(Vec3(0, 0, 2));
    step(2);  // the first frame does not fill a 0.02 s physics step yet
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0), kForward, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    near->setPosition(Vec3(0, 0, 3));
    // Hands the new position to physics without running a step. The face of the box is then at 3 -
    // 0.5 = 2.5.
    physics->syncTransforms();
    ASSERT_TRUE(physics->raycast(Vec3(0), kForward, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(Rays, NameTheColliderOfABodyWithSeveralColliders) {
    SceneObject* o = world.createObject("Crate");
    o->setPosition(Vec3(5, 0, 0));
    auto* left = o->addComponent<BoxCollider>();
    left->setSize(Vec3(1));
    // The offsets leave a gap between the boxes: this one covers z = -1.5 to -0.5, the other 0.5
    // to 1.5. A ray along z = 1 or z = -1 can therefore meet only one of them.
    left->setCenter(Vec3(0, 0, -1));
    auto* right = o->addComponent<BoxCollider>();
    right->setSize(Vec3(1));
    right->setCenter(Vec3(0, 0, 1));
    o->addComponent<RigidBody>()->setKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0, 0, 1), kRight, hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_EQ(hit.body, o->getComponent<RigidBody>());
    ASSERT_TRUE(physics->raycast(Vec3(0, 0, -1), kRight, hit));
    EXPECT_EQ(hit.collider, left);
}

TEST_F(Rays, AColliderWithoutASizeTakesItFromTheViewShape) {
    SceneObject* o = world.createObject("Pillar");
    o->setPosition(Vec3(0, 0, 20));
    o->setLocalScale(Vec3(1, 1, 2));
    auto* shape = o->addComponent<Shape>();
    shape->size = Vec3(1, 1, 3);
    shape->center = Vec3(0, 0, 1);
    o->addComponent<BoxCollider>();  // box: 1 × 1 × (3 × 2) centred 2 beyond the origin
    RaycastHit hit;
    // Comes from the far side to test size and centre together: 20 + 2 + 3 puts the back face at z
    // = 25. The ray ends well before it could reach the other boxes.
    ASSERT_TRUE(physics->raycast(Vec3(0, 0, 30), -kForward, hit, 100, LayerMatrix::maskOf({0})));
    EXPECT_EQ(hit.object, o);
    EXPECT_NEAR(hit.point.z, 25.0f, 1e-3f);
}

TEST_F(Rays, AMeshColliderIsMadeOfTheShapesBelowIt) {
    SceneObject* level = world.createObject("Level");
    level->setPosition(Vec3(0, 0, 40));
    SceneObject* ground = world.createObject("Ground", level);
    // The scale makes the plane 20 m wide, so it reaches from x = -10 to 10; the ray at x = 11
    // further down relies on this.
    ground->setLocalScale(Vec3(2, 1, 2));
    ground->addComponent<Shape>()->shape = "plane";
    SceneObject* block = world.createObject("Block", level);
    block->setLocalPosition(Vec3(3, 0.5f, 0));
    block->addComponent<Shape>();
    auto* mesh = level->addComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0, 5, 40), -kUp, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(physics->raycast(Vec3(3, 5, 40), -kUp, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "the block's top";
    EXPECT_FALSE(physics->raycast(Vec3(11, 5, 40), -kUp, hit, 10)) << "the 20 m plane ends at 10";
    // The sphere touches the block's top, yet the whole mesh counts as one collider and is
    // returned once.
    EXPECT_EQ(physics->overlapSphere(Vec3(3, 1, 40), 0.2f).size(), 1u);

    TriangleSoup ramp;
    // A slope rising from y = 0 at x = -1 to y = 2 at x = 1, hence the height of 1 at x = 0. The
    // index order makes both triangles face up, towards the ray.
    ramp.vertices = {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 2, 1), Vec3(1, 2, -1)};
    ramp.indices = {0, 1, 2, 0, 2, 3};
    mesh->setTriangles(ramp);
    ASSERT_TRUE(physics->raycast(Vec3(0, 5, 40), -kUp, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "code-given triangles replace the shapes";
}

class Overlaps : public PhysicsFixture {};

// Within 3 m are A, B and the two boxes of Two, which makes four; the trigger zone is the fifth
// when asked for. Out begins at x = 5.5 and is not reached.
TEST_F(Overlaps, ReturnEveryColliderInReachOnceEach) {
    SceneObject* a = box("A", Vec3(2, 0, 0), Vec3(1));
    SceneObject* b = body("B", Vec3(0, 0, 2.5f), /*kinematic=*/false);
    b->getComponent<RigidBody>()->setUseGravity(false);
    SceneObject* two = world.createObject("Two");
    two->setPosition(Vec3(-2, 0, 0));
    auto* c1 = two->addComponent<BoxCollider>();
    c1->setSize(Vec3(0.5f));
    c1->setCenter(Vec3(0, 0.5f, 0));
    auto* c2 = two->addComponent<BoxCollider>();
    c2->setSize(Vec3(0.5f));
    c2->setCenter(Vec3(0, -0.5f, 0));
    two->addComponent<RigidBody>()->setKinematic(true);
    box("Out", Vec3(6, 0, 0), Vec3(1));
    box("Zone", Vec3(0, 0, -2), Vec3(1))->getComponent<BoxCollider>()->setTrigger(true);

    std::vector<Collider*> found = physics->overlapSphere(Vec3(0), 3.0f);
    // Exactly one, so a collider reported twice fails as well as one that is absent.
    auto has = [&](Collider* c) { return std::count(found.begin(), found.end(), c) == 1; };
    EXPECT_EQ(found.size(), 4u);
    EXPECT_TRUE(has(a->getComponent<BoxCollider>()));
    EXPECT_TRUE(has(b->getComponent<SphereCollider>()));
    EXPECT_TRUE(has(c1));
    EXPECT_TRUE(has(c2));
    EXPECT_EQ(physics->overlapSphere(Vec3(0), 3.0f, kAllLayers, QueryTriggers::Include).size(), 5u);
}

TEST_F(Overlaps, FollowTheMaskAndTheRadius) {
    box("Enemy", Vec3(2, 0, 0), Vec3(1), 14);
    box("Prop", Vec3(-2, 0, 0), Vec3(1), 0);
    EXPECT_EQ(physics->overlapSphere(Vec3(0), 3.0f, LayerMatrix::maskOf({14})).size(), 1u);
    EXPECT_EQ(physics->overlapSphere(Vec3(0), 1.4f).size(), 0u) << "box faces are 1.5 away";
    EXPECT_EQ(physics->overlapSphere(Vec3(0), 1.6f).size(), 2u);
}

}  // namespace
}  // namespace fps::test
