/*
 * Opens the menu scene through MenuFixture and checks the background fight that plays in it. The
 * state at load is examined first, before time is stepped, because the spots must still be
 * untouched then. After that four seconds of play run, and the log and the manager's look point
 * index tell whether one stop and one restart took place. The index goes up with a restart, so 1
 * stands for one finished fight.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "menu/MMActionManagerScript.h"
#include "menu/MMPlayerActionTriggererScript.h"
#include "menu/MenuFixture.h"
#include "menu/PlayerMOvementInMMScript.h"

namespace fps::test {
namespace {

class DemoBackdrop : public MenuFixture {};

TEST_F(DemoBackdrop, TheMenuStartsATourWithItsObjectsAndTheSoldierOutsideEverySpot) {
    openMenu();
    MMActionManagerScript* manager = MMActionManagerScript::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->allObj.empty());
    for (const auto& o : manager->allObj) EXPECT_TRUE(o) << "every object of a tour is in the scene";
    EXPECT_GE(manager->playerLookAtPoint.size(), 8u);
    ASSERT_TRUE(manager->agent);
    SceneObject& soldier = manager->agent->gameObject();
    EXPECT_TRUE(soldier.compareTag("Player"));
    ASSERT_NE(world().service<NavigationService>(), nullptr);
    EXPECT_TRUE(world().service<NavigationService>()->hasNavMesh());

    // At load the soldier's capsule meets no spot's zone.
    float radius = soldier.getComponent<CapsuleCollider>()->radius();
    std::vector<MMPlayerActionTriggererScript*> spots = world().findAllLive<MMPlayerActionTriggererScript>();
    ASSERT_GE(spots.size(), 8u);
    for (MMPlayerActionTriggererScript* s : spots) {
        BoxCollider* zone = s->gameObject().getComponent<BoxCollider>();
        ASSERT_TRUE(zone && zone->isTrigger()) << s->describe();
        Vec3 c = s->gameObject().position() + zone->center();
        // Growing the half size by the capsule radius turns the overlap test into a point test on
        // x and z; height is ignored. A zone 2 wide with a radius of 0.5 gives 1.5, so a soldier
        // 1.6 away on either axis is clear.
        Vec3 half = zone->size() * 0.5f + Vec3(radius);
        Vec3 d = glm::abs(soldier.position() - c);
        EXPECT_FALSE(d.x < half.x && d.z < half.z) << s->describe() << " holds the soldier at load";
        EXPECT_FALSE(s->isOnce) << s->describe();
    }

    // He walks into the first fight within a few seconds, and it ends with the enemy down.
    stepSeconds(4.0);
    EXPECT_TRUE(world().log().has("Stop Player"));
    EXPECT_TRUE(world().log().has("Start Player"));
    EXPECT_EQ(manager->rotatePointID, 1);
    EXPECT_FALSE(world().log().hasContaining("off the navigation mesh"));
}

}  // namespace
}  // namespace fps::test
