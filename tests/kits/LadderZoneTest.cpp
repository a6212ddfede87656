/*
 * Walks a player into and out of a ladder's trigger and checks what the zone leaves in the ladder
 * fields of a ClimberProbe on the player's root. The constructor builds the scene once per test,
 * then moveTo() carries the player and runs the frames in which the zone reacts. The tests cover
 * entry, climbing, leaving, a wrong tag and a zone switched off.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kits/fpweapons/LadderZone.h"

namespace fps::test {
namespace {

// A ladder at x = 3 facing +X, a trigger 1 m deep around it; the player walks in from the origin.
class Ladder : public KitFixture {
protected:
    // The 90 degree yaw turns the zone's forward from +Z to +X. The trigger covers x 2.5 to 3.5, y
    // 0 to 6 and z -0.5 to 0.5, so x = 2.8 is inside.
    Ladder() {
        floor();
        zoneObject = world.createObject("Ladder");
        zoneObject->setPosition(Vec3(3, 0, 0));
        zoneObject->setEulerAngles(Vec3(0, 90, 0));
        auto* trigger = zoneObject->addComponent<BoxCollider>();
        trigger->setSize(Vec3(1, 6, 1));
        trigger->setCenter(Vec3(0, 3, 0));
        trigger->setTrigger(true);
        zone = zoneObject->addComponent<LadderZone>();
        p = player();
        climber = p.root->addComponent<ClimberProbe>();
        step(2);
    }
    void moveTo(const Vec3& at) {
        p.mover->move(at - p.root->position());
        step(2);
    }
    SceneObject* zoneObject = nullptr;
    LadderZone* zone = nullptr;
    Player p;
    ClimberProbe* climber = nullptr;
};

TEST_F(Ladder, KeepsTheClimbersLadderFieldsCurrentAndClearsThemOnLeaving) {
    EXPECT_FALSE(climber->climbladder);
    moveTo(Vec3(2.8f, 0, 0.2f));
    ASSERT_TRUE(climber->climbladder);
    EXPECT_NEAR(climber->ladderforward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(climber->climbdirection.y, 1.0f, 1e-4f);
    EXPECT_NEAR(climber->ladderposition.x, 3.0f, 1e-4f) << "the ladder's line";
    EXPECT_NEAR(climber->ladderposition.z, 0.0f, 1e-4f);
    p.root->setPosition(Vec3(2.8f, 1.5f, 0.2f));  // climbing
    step();
    EXPECT_NEAR(climber->ladderposition.y, 1.5f, 1e-4f) << "level with the climber";
    moveTo(Vec3(-2, 0, 0));
    EXPECT_FALSE(climber->climbladder);
    EXPECT_EQ(zone->climberCount(), 0);
}

// The tag changes before the walk, so nothing but the tag differs from the next test, where the
// same spot does latch.
TEST_F(Ladder, IgnoresObjectsThatAreNotThePlayer) {
    p.root->setTag("Untagged");
    moveTo(Vec3(2.8f, 0, 0));
    EXPECT_FALSE(climber->climbladder);
}

TEST_F(Ladder, AZoneThatGoesAwayLetsTheClimberGo) {
    moveTo(Vec3(2.8f, 0, 0));
    ASSERT_TRUE(climber->climbladder);
    // No step follows, so the release has to happen inside setActive() itself.
    zoneObject->setActive(false);
    EXPECT_FALSE(climber->climbladder);
}

}  // namespace
}  // namespace fps::test
