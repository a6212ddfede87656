/*
 * Drives the manager's stop and restart cycle directly, without spots or enemies. A stop halts the
 * agent and turns the aim to the current look point; a restart moves the index on and frees the
 * agent. Two delayed effects follow a restart: the agent's own turning returns, and after the
 * eighth stop the tour's objects come back. Tests lower the time scale to prove that both waits
 * run on game time. Fields must be set before start(), which activates the manager.
 */
#include <gtest/gtest.h>

#include "menu/DemoFixture.h"

namespace fps::test {
namespace {

class DemoManager : public DemoFixture {
protected:
    // The enemy begins inactive, as if already fallen, so its activation marks the reset of the
    // tour. Without allObj the enemy pointer stays null and the tests skip those checks.
    void start(bool withAllObj = true) {
        if (withAllObj) {
            enemy = world.createObject("Enemy");
            enemy->setActive(false);
            manager->allObj = {Ref<SceneObject>(enemy)};
        }
        manager->gameObject().setActive(true);
    }
    /// Yaw of the aim, in degrees [0, 360).
    float aimYaw() const { return aim->eulerAngles().y; }
    /// Steps until `seconds` of game time have passed.
    void stepGame(double seconds) {
        // Time here moves with the time scale, so at 0.5 a wait of 2.4 takes 4.8 s of steps. The
        // small tolerance prevents an extra step when rounding leaves the clock a hair short. With
        // a time scale of 0 the loop would not end.
        double end = world.time().time + seconds;
        while (world.time().time + 1e-9 < end) step();
    }
    SceneObject* enemy = nullptr;
};

TEST_F(DemoManager, AStopTurnsTheAimAndARestartGivesTheAgentItsTurnBackAfterPointEightSecondsOfGameTime) {
    start();
    manager->rotatePointID = 2;  // 80 degrees
    muzzle->setActive(true);
    manager->StopPlayer();
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_FALSE(agent->updateUpAxis);
    EXPECT_TRUE(logged("Stop Player"));
    stepSeconds(0.5);
    EXPECT_NEAR(aimYaw(), 80.0f, 0.5f) << "the aim swings round to the stop's look point";

    // Lowered only after the swing has been checked. From here 0.8 s of game time needs 1.6 s of
    // steps, so the two checks at 1.55 and 1.65 s lie on either side of it.
    world.time().timeScale = 0.5f;
    manager->StartPlayer();
    EXPECT_TRUE(logged("Start Player"));
    EXPECT_EQ(manager->rotatePointID, 3);
    EXPECT_FALSE(agent->isStopped());
    EXPECT_FALSE(muzzle->activeSelf());
    stepSeconds(1.55);  // 0.775 s of game time
    EXPECT_FALSE(agent->updateRotation);
    stepSeconds(0.1);
    EXPECT_TRUE(agent->updateRotation);
    EXPECT_TRUE(agent->updateUpAxis);
}

struct TourCase {
    const char* name;
    bool withAllObj;
    // A restart inside the wait must not cancel the pending reset.
    int startsAfterStopSeven;  ///< how many restarts follow the eighth stop's (0 or 1)
    bool enemyBack;
    int pointAfter;
};

class DemoTour : public DemoManager, public ::testing::WithParamInterface<TourCase> {};

// The wait begins with the restart that follows stop 7, and the checks fall at 2.4 and 2.6 s of
// game time, just before and after 2.5. A stop in between uses 0.5 s, so the remaining wait
// shrinks to 1.9 and the total stays 2.4. The reset sets the index back to 0; without allObj it
// stays at 8.
TEST_P(DemoTour, AfterTheEighthStopTheObjectsComeBackTwoAndAHalfSecondsLaterOnlyWithAllObj) {
    const TourCase& p = GetParam();
    start(p.withAllObj);
    world.time().timeScale = 0.5f;  // slow motion: the waits are game time
    manager->rotatePointID = 7;
    manager->StopPlayer();
    manager->StartPlayer();
    EXPECT_EQ(manager->rotatePointID, 8);
    for (int i = 0; i < p.startsAfterStopSeven; ++i) {
        // A stop within the 2.5 s: index 8 turns towards the first look point.
        manager->StopPlayer();
        EXPECT_EQ(manager->currentLookPoint(), manager->playerLookAtPoint[0].get());
        stepGame(0.5);
        EXPECT_NEAR(aimYaw(), 0.0f, 0.5f) << "index 8 wraps to the first point";
        manager->StartPlayer();
    }
    stepGame(2.4 - 0.5 * p.startsAfterStopSeven);
    if (enemy) {
        EXPECT_FALSE(enemy->activeSelf()) << "not before 2.5 s";
    }
    stepGame(0.2);
    if (enemy) {
        EXPECT_EQ(enemy->activeSelf(), p.enemyBack);
    }
    EXPECT_EQ(manager->rotatePointID, p.pointAfter);
}

INSTANTIATE_TEST_SUITE_P(Menu, DemoTour, ::testing::Values(
    TourCase{"AllObjResetsTheTour", true, 0, true, 0},
    TourCase{"AStopDuringTheWaitStillResets", true, 1, true, 0},
    TourCase{"NoAllObjKeepsCounting", false, 0, false, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoManager, NoLookPointsMeansNoTurnAndAStartBeyondTheListWraps) {
    // Past the end of the eight points the index wraps: 19 mod 8 is 3. It is set before activation
    // and must survive it.
    manager->rotatePointID = 19;
    start();
    EXPECT_EQ(manager->currentLookPoint(), manager->playerLookAtPoint[3].get());
    // With an empty list there is nothing to wrap by, so a stop must leave the aim alone and log
    // no error.
    manager->playerLookAtPoint.clear();
    manager->StopPlayer();
    stepSeconds(0.5);
    EXPECT_NEAR(aimYaw(), 0.0f, 1e-4f);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(DemoManager, TheHeadBobIsSwitchedOffForTheStopAndOnForTheWalk) {
    // Any component will do as the bobber: the manager only switches it.
    SceneObject* head = world.createObject("Head", soldier);
    Component* bob = head->addComponent<SoundChannel>();
    manager->headBob.reset(bob);
    start();
    manager->StopPlayer();
    EXPECT_FALSE(bob->enabled());
    manager->StartPlayer();
    EXPECT_TRUE(bob->enabled());
}

}  // namespace
}  // namespace fps::test
