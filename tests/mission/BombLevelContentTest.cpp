// The bomb levels and hold-to-pick objectives of the generated mission scenes, on the real content:
// every bomb level hands the bomb out in a marked zone the player can walk to from the start (on
// the level's navigation mesh, as the game builds it), wired to the player's weapon wrapper, and
// its target stands where the player can walk up to it; the bomb carries a message, so setting it
// off ends the level. An objective's zone holds its hold button, bar and item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/MissionSceneTest.h"
#include "app/GameRuntime.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "foundation/MMStats.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/ObjToExplodeScript.h"
#include "mission/PlayerPickUpItemScript.h"
#include "mission/TriggerWeaponOnCollisionScript.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

class BombLevels : public MissionSceneTest {
protected:
    std::string where(int i) const { return levelName(i); }
};

TEST_P(BombLevels, EveryBombLevelHandsTheBombOutWhereThePlayerCanWalkFromTheStart) {
    World& w = runtime.world();
    NavigationService* nav = w.service<NavigationService>();
    ASSERT_TRUE(nav && nav->hasNavMesh());
    WeaponInventory* inv = w.findLive<WeaponInventory>();
    ASSERT_TRUE(inv && inv->weapons[WeaponInventory::kBombIndex]);
    RemoteBomb* bomb = inv->weapons[WeaponInventory::kBombIndex]->getComponent<RemoteBomb>();
    ASSERT_NE(bomb, nullptr);
    Component* wrapper = w.findWithTag("Player")->getComponent("PlayerControllerWrapperScript");
    ASSERT_NE(wrapper, nullptr);
    w.findWithTag("Player")->setActive(false);
    for (const auto& l : manager->levels) l->setActive(false);
    int bombLevels = 0;
    for (int i = 0; i < int(manager->levels.size()); ++i) {
        SceneObject* level = manager->levels[size_t(i)].get();
        SceneObject* target = level->find("Target");
        SceneObject* handout = level->find("HandOut");
        if (!target && !handout) continue;
        ++bombLevels;
        ASSERT_TRUE(target && handout) << where(i) << ": a bomb target needs its hand-out and the other way round";
        EXPECT_EQ(target->tag(), "LevelHandler") << where(i);
        EXPECT_NE(target->getComponent<ObjToExplodeScript>(), nullptr) << where(i);
        EXPECT_FALSE(manager->isKillBAse[size_t(i)]) << where(i) << ": a bomb level ends by the bomb, not by kills";
        auto* zone = handout->getComponent<TriggerWeaponOnCollisionScript>();
        ASSERT_NE(zone, nullptr) << where(i);
        EXPECT_EQ(zone->PCW.get(), wrapper) << where(i);
        // The player sees where the bomb is handed out, and walking in hides that sign.
        ASSERT_TRUE(zone->effect) << where(i);
        EXPECT_TRUE(zone->effect->activeSelf()) << where(i);
        bool trigger = false;
        for (Collider* c : handout->getComponents<Collider>()) trigger = trigger || c->isTrigger();
        EXPECT_TRUE(trigger) << where(i) << ": the hand-out has no trigger zone";

        level->setActive(true);
        ASSERT_TRUE(nav->buildFromScene(nav->settings())) << where(i);
        Vec3 start, in, nearTarget;
        ASSERT_TRUE(nav->samplePosition(level->getComponent<LevelHandlerScript>()->fpsPlayerPos->position(), 1.0f, start)) << where(i);
        ASSERT_TRUE(nav->samplePosition(handout->position(), 1.0f, in)) << where(i) << ": the hand-out is off the walkable ground";
        std::vector<Vec3> corners;
        EXPECT_TRUE(nav->findPath(start, in, corners) && !corners.empty() && glm::distance(corners.back(), in) < 1.0f)
            << where(i) << ": no way from the start into the hand-out";
        // Close enough to set the charge on it: the bomb is set within 3 m of the eye.
        ASSERT_TRUE(nav->samplePosition(target->position(), 4.0f, nearTarget)) << where(i) << ": nowhere to stand by the target";
        EXPECT_LT(glm::length(flat(nearTarget - target->position())), 3.6f) << where(i);
        corners.clear();
        EXPECT_TRUE(nav->findPath(in, nearTarget, corners) && !corners.empty() && glm::distance(corners.back(), nearTarget) < 1.0f)
            << where(i) << ": no way from the hand-out to the target";
        level->setActive(false);
    }
    // Setting it off ends the level only with a message.
    if (bombLevels > 0) {
        EXPECT_FALSE(bomb->throwMessage.empty());
    }
}

TEST_P(BombLevels, AnObjectiveHoldsItsButtonBarAndItem) {
    for (int i = 0; i < int(manager->levels.size()); ++i) {
        SceneObject* o = manager->levels[size_t(i)]->find("Objective");
        if (!o) continue;
        EXPECT_EQ(i, PlayerPickUpItemScript::kKillBaseLevel) << where(i) << ": its pick switches another level's kill-base rule";
        EXPECT_FALSE(manager->isKillBAse[size_t(i)]) << where(i) << ": the pick is what turns the kill-base rule on";
        auto* pick = o->getComponent<PlayerPickUpItemScript>();
        ASSERT_NE(pick, nullptr) << where(i);
        EXPECT_TRUE(pick->objToPick && pick->filler && pick->btnPressButton && pick->effect && pick->bombIcon) << where(i);
        EXPECT_FALSE(pick->messageOnPickup.empty()) << where(i);
        EXPECT_FALSE(pick->btnPressButton->activeSelf()) << where(i) << ": the hold button shows before the player is in";
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, BombLevels, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& p) { return "Env_" + std::to_string(p.param); });

}  // namespace
}  // namespace fps::test
