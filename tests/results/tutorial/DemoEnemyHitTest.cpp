// A shot on a collider tagged "DemoEnemy" starts the weapon-switch step on the live tutorial handler,
// through the game's rules in the weapon kit; other tags do not, and with the handler gone the hit
// only deals its damage.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/fpweapons/ShotCaster.h"
#include "results/tutorial/TutorialFixture.h"

namespace fps::test {
namespace {

class DemoEnemyHit : public TutorialFixture {
protected:
    void aimAt(const std::string& tag) {
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        build();
        SceneObject* target = world.createObject("Target", demo);
        target->setTag(tag);
        target->setLocalPosition(Vec3(0, 1, 10));
        target->addComponent<BoxCollider>()->setSize(Vec3(1, 2, 1));
        SceneObject* eye = world.createObject("Eye");
        eye->setLocalPosition(Vec3(0, 1, 0));
        caster = world.createObject("Gun", eye)->addComponent<ShotCaster>();
        caster->aimFrom = eye;
        step(1);
        physics->syncTransforms();
    }
    bool shoot() {
        Vec3 origin, direction;
        caster->aimRay(origin, direction);
        return caster->castRay(origin, direction);
    }
    PhysicsWorld* physics = nullptr;
    ShotCaster* caster = nullptr;
};

TEST_F(DemoEnemyHit, TaggedHitStartsTheSwitchStep) {
    aimAt("DemoEnemy");
    ASSERT_TRUE(shoot());
    EXPECT_TRUE(handler->isInvoking("TriggerSwitchTutorialWithDelay"));
    EXPECT_TRUE(handler->isInvoking("DisablingAnimDemoEnemy"));
    stepScaled(5.1);
    EXPECT_EQ(text->text, "t3");
    EXPECT_TRUE(switcher->activeSelf());
}

TEST_F(DemoEnemyHit, OtherTagsLeaveTheTutorialAlone) {
    aimAt("Untagged");
    ASSERT_TRUE(shoot());
    EXPECT_FALSE(handler->isInvoking("TriggerSwitchTutorialWithDelay"));
}

TEST_F(DemoEnemyHit, AfterTheTrainingEndedTheHitReachesNoHandler) {
    aimAt("DemoEnemy");
    handler->gameObject().setActive(false);
    ASSERT_TRUE(shoot());
    EXPECT_FALSE(handler->isInvoking("TriggerSwitchTutorialWithDelay"));
}

}  // namespace
}  // namespace fps::test
