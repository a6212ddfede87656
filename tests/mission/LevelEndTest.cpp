/*
 * Checks when a mission level ends and what must keep it from ending. The tests load a one-level
 * scene, write the kill total straight into the game manager and step frames, then look at what
 * the level reacted with: the reward object, the completed flag, the camera rotator or the victory
 * dance. Each ending is run past its trigger to show that it fires once, and is also tried after
 * the mission is lost, where it must not fire at all. The last tests follow the headshot indicator
 * through its timers.
 */
#include <gtest/gtest.h>

#include "kits/fpweapons/CameraRotator.h"
#include "mission/MissionFixture.h"
#include "mission/UIManagerScript.h"
#include "mission/playercontroller.h"
#include "results/dance/PLayerEndDanceHandlerScript.h"

namespace fps::test {
namespace {

class LevelEnd : public MissionFixture {
protected:
    // The enemy and kill-base lists get one entry each, so the scene's single level is index 0,
    // the one handler() and reward() look up. The extra frame lets the components run before a
    // test changes the kill total.
    void start(int enemies, bool killBase = false) {
        select(0, 0, 0);
        ASSERT_TRUE(load(missionScene(1, {enemies}, {killBase})));
        step(1);
    }
    // Dereferences the lookup without a check, so call it only after start() has loaded the level.
    LevelHandlerScript& handler() { return *obj(levelPath(0, 0))->getComponent<LevelHandlerScript>(); }
    SceneObject* reward() { return obj(levelPath(0, 0) + "/Reward"); }
};

TEST_F(LevelEnd, ClearSwitchesTheRewardObjectsOnOnceAllEnemiesAreDead) {
    start(3);
    // One kill short of three, so two whole frames must pass without a reward.
    gm().totalKilledEnemies = 2;
    step(2);
    EXPECT_FALSE(reward()->activeSelf());
    gm().totalKilledEnemies = 3;
    step(1);
    EXPECT_TRUE(reward()->activeSelf());
    EXPECT_TRUE(handler().isOnce);
    // Hidden by hand while the total still stands at 3: a clear that ran a second time would
    // switch it back on.
    reward()->setActive(false);
    step(2);
    EXPECT_FALSE(reward()->activeSelf());  // once per scene
}

TEST_F(LevelEnd, ClearNeverRunsWhenTheLevelSaysSo) {
    start(3);
    // With this flag true the clear is held back, although 3 of 3 enemies are dead.
    handler().isEnableOnClear = true;
    gm().totalKilledEnemies = 3;
    step(3);
    EXPECT_FALSE(reward()->activeSelf());
}

TEST_F(LevelEnd, NeitherClearNorKillBaseEndAfterThePlayerDied) {
    start(2, true);
    // The player goes first and gets a frame to itself, so the last kills are counted when no
    // player is left. The level is also kill-base, which puts both endings to the test.
    world.destroy(obj("/Player"));
    step(1);
    gm().totalKilledEnemies = 2;
    step(3);
    EXPECT_FALSE(reward()->activeSelf());
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
}

/// Runs its steps, in order, inside one frame (after every component made before it).
class SameFrame : public Component {
    FPS_COMPONENT(SameFrame)
public:
    std::vector<std::function<void()>> steps;
    void onFrame() override {
        // The list is moved out before it runs, so each step runs once and a step may add new ones
        // without disturbing this loop. The clear() is needed because a moved-from vector has no
        // guaranteed content.
        auto now = std::move(steps);
        steps.clear();
        for (auto& f : now) f();
    }
};
FPS_DEFINE_COMPONENT(SameFrame)
void SameFrame::reflect(ClassBuilder<SameFrame>&) {}

// The parameter is the order within the frame: true puts the last kill before the fatal hit.
class FatalHitAndLastKill : public LevelEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(FatalHitAndLastKill, InOneFrameLoseTheMissionWhicheverComesFirst) {
    const bool killFirst = GetParam();
    start(2, true);
    SceneObject* hud = world.createObject("Screens");
    // Kept inactive until all the screens are in the list, so the manager does not come alive with
    // an incomplete one.
    hud->setActive(false);
    auto* ui = hud->addComponent<UIManagerScript>();
    for (const char* name : {"Pause", "Complete", "Failed"}) {
        SceneObject* screen = world.createObject(name, hud);
        screen->setActive(false);
        // Appended in this order, the screens sit at indexes 0, 1 and 2.
        ui->Screens.emplace_back(screen);
    }
    hud->setActive(true);
    auto* rotator = obj("/Player/Camera")->addComponent<CameraRotator>();
    // The player's controller, without a body: it takes hits and never gets to its own death.
    auto* player = obj("/Player")->addComponent<playercontroller>();
    // One of two enemies, so that a single write inside the shared frame finishes the level.
    gm().totalKilledEnemies = 1;
    step(2);
    // The mission must still be open here, or the loss checked below would prove nothing about the
    // hit.
    ASSERT_FALSE(gm().missionLost());
    auto kill = [&] { gm().totalKilledEnemies = 2; };
    auto fatalHit = [&] { player->Damage(5000.0f); };
    auto* frame = world.createObject("Frame")->addComponent<SameFrame>();
    // Both steps run back to back in one onFrame call, so no other component gets its turn between
    // the kill and the hit.
    frame->steps = killFirst ? std::vector<std::function<void()>>{kill, fatalHit}
                             : std::vector<std::function<void()>>{fatalHit, kill};
    step(1);
    EXPECT_TRUE(gm().missionLost());
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
    // A kill-base end switches the rotator off, so finding it on is a second sign that the level
    // did not complete.
    EXPECT_TRUE(rotator->enabled());
    EXPECT_FALSE(reward()->activeSelf());
    // Asked for directly and without delay: a lost mission has to refuse the complete screen here
    // too, not just the level's own ending.
    ui->TriggerScreen(UIManagerScript::kCompleteScreen, 0.0f);
    step(3);
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
    EXPECT_FALSE(ui->screenShown(UIManagerScript::kCompleteScreen));
}

INSTANTIATE_TEST_SUITE_P(Orders, FatalHitAndLastKill, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KillFirst" : "FatalHitFirst"; });

TEST_F(LevelEnd, NeitherClearNorKillBaseEndOnceTheFailedScreenIsUp) {
    start(2, true);
    SceneObject* hud = world.createObject("Screens");
    hud->setActive(false);
    auto* ui = hud->addComponent<UIManagerScript>();
    for (const char* name : {"Pause", "Complete", "Failed"}) {
        SceneObject* screen = world.createObject(name, hud);
        // The player stays alive in this test, so the failed screen alone has to block both
        // endings.
        screen->setActive(std::string(name) == "Failed");
        ui->Screens.emplace_back(screen);
    }
    hud->setActive(true);
    gm().totalKilledEnemies = 2;
    step(3);
    EXPECT_FALSE(reward()->activeSelf());
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
}

TEST_F(LevelEnd, ACompleteScreenAskedForBeforeThePlayerDiedNeverOpens) {
    start(2);
    SceneObject* hud = world.createObject("Screens");
    hud->setActive(false);
    auto* ui = hud->addComponent<UIManagerScript>();
    for (const char* name : {"Pause", "Complete", "Failed"}) {
        SceneObject* screen = world.createObject(name, hud);
        screen->setActive(false);
        ui->Screens.emplace_back(screen);
    }
    hud->setActive(true);
    // Due at 5 s. The player goes at 1 s and the clock then runs to 6 s, so the request comes due
    // with no player in the world.
    ui->TriggerScreen(UIManagerScript::kCompleteScreen, 5.0f);
    stepSeconds(1.0);
    world.destroy(obj("/Player"));  // gone before any dead-player object or failed screen
    stepSeconds(5.0);
    EXPECT_FALSE(ui->screenShown(UIManagerScript::kCompleteScreen));
    EXPECT_FALSE(ui->isGamePause);
}

TEST_F(LevelEnd, KillBaseEndStopsTheCameraOnceWhenTheLastEnemyDies) {
    start(2, true);
    auto* rotator = obj("/Player/Camera")->addComponent<CameraRotator>();
    gm().totalKilledEnemies = 1;
    step(2);
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
    EXPECT_TRUE(rotator->enabled());
    gm().totalKilledEnemies = 2;
    step(1);
    EXPECT_TRUE(LevelPlacemenetManager::Instance->isCompleted);
    EXPECT_FALSE(rotator->enabled());
    // Switched on by hand, so a second ending would show by switching it off again.
    rotator->setEnabled(true);
    step(2);
    EXPECT_TRUE(rotator->enabled());  // once per scene
}

TEST_F(LevelEnd, KillBaseEndStartsTheVictoryDanceOnce) {
    start(2, true);
    SceneObject* dancer = world.createObject("Dancer");
    dancer->setActive(false);
    auto* dance = world.createObject("Dance")->addComponent<PLayerEndDanceHandlerScript>();
    dance->player = dancer;
    dance->objToDisable = {obj("/Player")};
    gm().totalKilledEnemies = 2;
    step(3);
    int repositions = 0;
    // The comparison adds 1 for each matching line. Three frames pass with every enemy dead, yet
    // one reposition is expected.
    for (const LogLine& l : world.log().captured()) repositions += l.text == "Player Repos!";
    EXPECT_EQ(repositions, 1);
    // The dancer replaces the player after a delay, so the swap is checked once a little over 2 s
    // have passed.
    stepSeconds(2.1);
    EXPECT_TRUE(dancer->activeSelf());
    EXPECT_FALSE(obj("/Player")->activeSelf());
}

TEST_F(LevelEnd, ALevelMadeKillBaseLaterEndsAtOnceWhenItsEnemiesAreAlreadyDead) {
    start(2, false);
    gm().totalKilledEnemies = 2;
    step(2);
    EXPECT_FALSE(LevelPlacemenetManager::Instance->isCompleted);
    // Entry 0 is this level. All its enemies died while it was not kill-base, so the next frame
    // has to end it without another kill.
    LevelPlacemenetManager::Instance->SetKIllBAseInLevel(0);
    step(1);
    EXPECT_TRUE(LevelPlacemenetManager::Instance->isCompleted);
    // Index 6 lies outside the one-entry list and must end in a log line.
    LevelPlacemenetManager::Instance->SetKIllBAseInLevel(6);
    EXPECT_TRUE(loggedContaining("isKillBAse has no entry 6 (it holds 1)"));
}

TEST_F(LevelEnd, AMuteInAMissionEndsWithTheScene) {
    start(2);
    audio->setListenerEnabled(false);
    loadScene(R"({"objects": [{"name": "Menu"}]})", "MM");
    EXPECT_TRUE(audio->listenerEnabled());
}

class HeadshotIndicator : public MissionFixture {
protected:
    // Uses EXPECT because gtest's fatal ASSERT macros return from the function, which a
    // constructor does not allow.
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
    // This makes 2.05 s since the first headshot. Had the ignored one at 1 s restarted the timer,
    // the shrink would not come before 3 s.
    stepSeconds(1.05);
    EXPECT_EQ(indicator->localScale(), Vec3(0, 0, 0));  // shrunk at 2 s, still active
    EXPECT_TRUE(indicator->activeSelf());
    stepSeconds(2.0);
    EXPECT_FALSE(indicator->activeSelf());  // hidden 2 s after the shrink
    gm().TriggerHeadshot();
    EXPECT_EQ(gm().totalHeadshot, 2);
    // The shrink left the scale at zero, so a new headshot has to restore it or the indicator
    // would be active but invisible.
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
