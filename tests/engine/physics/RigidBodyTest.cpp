/*
 * Checks how rigid bodies respond to gravity, forces, explosions, reparenting and different fixed
 * steps. Bodies are spheres from the fixture's body() helper; most tests switch gravity off so
 * that a change in velocity can come only from what the test applies. Two frames are run where
 * exactly one physics step is wanted, because the first frame is shorter than that step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace fps::test {
namespace {

class Bodies : public PhysicsFixture {
protected:
    RigidBody* floating(const std::string& name, const Vec3& at) {
        RigidBody* rb = body(name, at, /*kinematic=*/false, 0.5f)->getComponent<RigidBody>();
        rb->setUseGravity(false);
        return rb;
    }
};

TEST_F(Bodies, FallOntoTheFloorAndRest) {
    floor();
    SceneObject* rock = body("Rock", Vec3(0, 3, 0), false, 0.5f);
    step(180);
    // A sphere rests with its centre one radius above the floor, here 0.5.
    EXPECT_NEAR(rock->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rock->getComponent<RigidBody>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(Bodies, AnExplosionPushesAwayAndTheUpwardModifierLifts) {
    RigidBody* right = floating("Right", Vec3(2, 0, 0));
    RigidBody* left = floating("Left", Vec3(-3, 0, 0));
    RigidBody* far = floating("Far", Vec3(0, 0, 9));
    // The reach is 5: the bodies at distances 2 and 3 are inside it and the one at 9 is outside.
    right->addExplosionForce(200, Vec3(0), 5, 3);
    left->addExplosionForce(200, Vec3(0), 5, 3);
    far->addExplosionForce(200, Vec3(0), 5, 3);
    step(2);  // one physics step
    Vec3 vr = right->velocity(), vl = left->velocity();
    EXPECT_GT(vr.x, 0.5f);
    EXPECT_LT(vl.x, -0.5f);
    EXPECT_GT(vr.y, 0.5f) << "lifted: the push comes from below the blast";
    EXPECT_GT(vl.y, 0.2f);
    EXPECT_GT(glm::length(vr), glm::length(vl)) << "the nearer body is pushed harder";
    // Exact comparison works because nothing else acts on this body, gravity being off.
    EXPECT_EQ(far->velocity(), Vec3(0)) << "out of reach";
}

TEST_F(Bodies, AnExplosionWithoutModifierPushesLevel) {
    RigidBody* rb = floating("Level", Vec3(2, 0, 0));
    // The blast is at the body's own height, so without the modifier the push has no vertical
    // part.
    rb->addExplosionForce(200, Vec3(0), 5, 0);
    step(2);
    EXPECT_GT(rb->velocity().x, 0.5f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
}

TEST_F(Bodies, KinematicBodiesIgnoreForcesAndFollowTheirObject) {
    SceneObject* o = body("Door", Vec3(0), /*kinematic=*/true);
    RigidBody* rb = o->getComponent<RigidBody>();
    // The blast is 1 m away with a reach of 5, so only being kinematic can keep the body in place.
    rb->addExplosionForce(500, Vec3(1, 0, 0), 5, 3);
    rb->addForce(Vec3(100, 0, 0), ForceMode::Impulse);
    step(5);
    EXPECT_EQ(o->position(), Vec3(0));
    o->setPosition(Vec3(0, 0, 3));
    step();
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0, 5, 3), -kUp, hit));
    EXPECT_EQ(hit.object, o);
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheirNamesSay) {
    RigidBody* rb = floating("Crate", Vec3(0));
    rb->setMass(2);
    rb->addForce(Vec3(4, 0, 0), ForceMode::Impulse);
    // 4 / 2 = 2, readable at once without a step. The velocity change below adds its 1 whatever
    // the mass, giving 3.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f) << "impulse / mass";
    rb->addForce(Vec3(1, 0, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    rb->addForce(Vec3(0, 0, 100), ForceMode::Force);
    step(2);  // exactly one physics step
    // 100 / 2 is 50 m/s², which over a step of 0.02 s gives 1 m/s. A second physics step would
    // double it if the force stayed on, hence the exact count.
    EXPECT_NEAR(rb->velocity().z, 100.0f / 2.0f * world.time().fixedDeltaTime, 1e-3f) << "force over one step";
}

TEST_F(Bodies, DetachingADroppedGunKeepsItsWorldPose) {
    SceneObject* hand = world.createObject("Hand");
    hand->setPosition(Vec3(4, 2, 1));
    // The turn carries the gun's local +Z offset to world +X, so it sits at (5, 2, 1). Mistaking
    // the local pose for the world pose on detaching would show as a jump of several metres.
    hand->setEulerAngles(Vec3(0, 90, 0));
    SceneObject* gun = world.createObject("Gun", hand);
    gun->setLocalPosition(Vec3(0, 0, 1));
    gun->addComponent<BoxCollider>()->setSize(Vec3(0.2f, 0.2f, 0.8f));
    RigidBody* rb = gun->addComponent<RigidBody>();
    rb->setKinematic(true);
    step(3);
    Vec3 before = gun->position();
    Quat turn = gun->rotation();
    rb->setKinematic(false);
    // Passing true keeps the world pose while the parent is removed. The body is already dynamic
    // here, so the next step must start from that pose.
    gun->setParent(nullptr, true);
    step();
    EXPECT_NEAR(gun->position().x, before.x, 1e-3f);
    EXPECT_NEAR(gun->position().z, before.z, 1e-3f);
    EXPECT_NEAR(gun->position().y, before.y, 0.01f) << "one step of falling, no jump";
    EXPECT_LT(angleBetween(gun->rotation(), turn), 0.5f);
    step(30);
    EXPECT_LT(gun->position().y, before.y - 0.3f) << "now it falls";
}

struct StepCase {
    float fixedDt;
};

class FixedSteps : public Bodies, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, TheSimulationAdvancesByTheWorldsFixedStep) {
    world.time().fixedDeltaTime = GetParam().fixedDt;
    RigidBody* rb = floating("Drifter", Vec3(0));
    // With drag the speed would drop below 1 m/s and the distance would fall short of 1 m.
    rb->setDrag(0);
    rb->setVelocity(Vec3(1, 0, 0));
    stepSeconds(1.0);
    // 1 m/s for 1 s is 1 m, whether it is made of 50, 100 or 200 steps.
    EXPECT_NEAR(rb->gameObject().position().x, 1.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FixedSteps, ::testing::Values(StepCase{0.02f}, StepCase{0.01f}, StepCase{0.005f}));

TEST_F(Bodies, ABodyReenteringTheSimulationKeepsItsVelocity) {
    RigidBody* rb = floating("Ball", Vec3(0));
    rb->setVelocity(Vec3(0, 0, 2));
    // The velocity is read back without a step, so it must have been carried over to the new body.
    rb->gameObject().addComponent<BoxCollider>()->setSize(Vec3(0.1f));  // rebuilds the body
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace fps::test
