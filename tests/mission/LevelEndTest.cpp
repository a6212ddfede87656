#include <gtest/gtest.h>

#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

class LevelEnd : public MissionFixture {
protected:
    void start(int enemies, bool killBase = false) {
        select(0, 0, 0);
        ASSERT_TRUE(load(missionScene(1, {enemies}, {killBase})));
        step(1);
    }
    LevelHandlerScript& handler() { return *obj(levelPath(0, 0))->getComponent<LevelHandlerScript>(); }
    SceneObject* reward() { return obj(levelPath(0, 0) + "/Reward"); }
};

TEST_F(LevelEnd, ClearSwitchesTheRewardObjectsOnOnceAllEnemiesAreDead) {
    start(3);
    gm().totalKilledEnemies = 2;
    step(2);
    EXPECT_FALSE(reward()->activeSelf());
    gm().totalKilledEnemies = 3;
    step(1);
    EXPECT_TRUE(reward()->activeSelf());
    EXPECT_TRUE(handler().isOnce);
    reward()->setActive(false);
    step(2);
    EXPECT_FALSE(reward()->activeSelf());  // once per scene
}

TEST_F(LevelEnd, ClearNeverRunsWhenTheLevelSaysSo) {
    start(3);
    handler().isEnableOnClear = true;
    gm().totalKilledEnemies = 3;
    step(3);
    EXPECT_FALSE(reward()->activeSelf());
}

TEST_F(LevelEnd, NeitherClearNorKillBaseEndAfterThePlayerDied) {
    start(2, true);
    world.destroy(obj("/Player"));
    step(1);
    gm().totalKilledEnemies = 2;
    step(3);
    EXPECT_FALSE(reward()->activeSelf());
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
}

TEST_F(LevelEnd, KillBaseEndRunsOnceWhenTheLastEnemyDies) {
    start(2, true);
    gm().totalKilledEnemies = 1;
    step(2);
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
    gm().totalKilledEnemies = 2;
    step(1);
    EXPECT_TRUE(LevelPlacemenetManager::Instance->isCompleted);
}

TEST_F(LevelEnd, ALevelMadeKillBaseLaterEndsAtOnceWhenItsEnemiesAreAlreadyDead) {
    start(2, false);
    gm().totalKilledEnemies = 2;
    step(2);
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
    LevelPlacemenetManager::Instance->SetKIllBAseInLevel(0);
    step(1);
    EXPECT_TRUE(LevelPlacemenetManager::Instance->isCompleted);
    LevelPlacemenetManager::Instance->SetKIllBAseInLevel(6);
    EXPECT_TRUE(loggedContaining("isKillBAse has no entry 6 (it holds 1)"));
}

class HeadshotIndicator : public MissionFixture {
protected:
    HeadshotIndicator() {
        select(0, 0, 0);
        EXPECT_TRUE(load(missionScene(1, {4})));
        step(1);
        indicator = obj("/HUD/Headshot");
    }
    SceneObject* indicator = nullptr;
};

TEST_F(HeadshotIndicator, ShowsCountsAndHidesWithItsOwnTimerAndGetsItsSizeBackNextTime) {
    size_t mark = audio->journalMark();
    gm().TriggerHeadshot();
    EXPECT_EQ(gm().totalHeadshot, 1);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(audio->count("sfx_headshot", mark), 1);
    stepSeconds(1.0);
    gm().TriggerHeadshot();  // still showing: not counted
    EXPECT_EQ(gm().totalHeadshot, 1);
    stepSeconds(1.05);
    EXPECT_EQ(indicator->localScale(), Vec3(0, 0, 0));  // shrunk at 2 s, still active
    EXPECT_TRUE(indicator->activeSelf());
    stepSeconds(2.0);
    EXPECT_FALSE(indicator->activeSelf());  // hidden 2 s after the shrink
    gm().TriggerHeadshot();
    EXPECT_EQ(gm().totalHeadshot, 2);
    EXPECT_EQ(indicator->localScale(), Vec3(1.5f, 1.5f, 1));
}

TEST_F(HeadshotIndicator, ATeamMatchCountsNoHeadshotInTheMissionTotal) {
    stats->selectedMode = 1;
    gm().TriggerHeadshot();
    EXPECT_EQ(gm().totalHeadshot, 0);
    EXPECT_FALSE(indicator->activeSelf());
}

}  // namespace
}  // namespace fps::test
