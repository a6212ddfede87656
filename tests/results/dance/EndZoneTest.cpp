// The end zone's scripted ending: the player only, once, and the complete screen five real seconds
// after the scene's end.
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "results/dance/DanceFixture.h"
#include "results/dance/Env_1Level10EndDetectorScript.h"

namespace fps::test {
namespace {

// The constructor puts each scene object in the state opposite to the one the scene should leave
// it in, so an object that was never touched cannot pass a check. The pointers are plain handles
// to objects made in world.
class EndZone : public DanceFixture {
protected:
    EndZone() {
        SceneObject* zone = world.createObject("Zone");
        chief = zone->addComponent<AnimationController>();
        detector = zone->addComponent<Env_1Level10EndDetectorScript>();
        marker = world.createObject("Marker", zone);
        sceneCamera = world.createObject("SceneCamera", zone);
        sceneCamera->setActive(false);
        caption = world.createObject("Caption", zone);
        caption->setActive(false);
        detector->policeChiefAnimator = chief;
        detector->effect = marker;
        detector->cutSceneData = {sceneCamera};
        detector->objToEnable = {caption};
        detector->objToDisable = {ui->otherUI[0]};
        // The director switches these off for the scene.
        fpsPart = obj("/Player/Controller");
        fpsPart->setActive(true);
        visitor = world.createObject("Visitor");
        // The tag is what sets this object apart from the player, so it can stand for someone who
        // must not start the scene.
        visitor->setTag("Untagged");
    }
    AnimationController* chief = nullptr;
    Env_1Level10EndDetectorScript* detector = nullptr;
    SceneObject* marker = nullptr;
    SceneObject* sceneCamera = nullptr;
    SceneObject* caption = nullptr;
    SceneObject* fpsPart = nullptr;
    SceneObject* visitor = nullptr;
};

TEST_F(EndZone, ThePlayerWalkingInStartsTheSceneOnce) {
    detector->onZoneEnter(*visitor);
    EXPECT_FALSE(detector->isOnce);
    EXPECT_TRUE(marker->activeSelf());
    // Asks whether the parameter exists at all, which also shows that nobody has written false to
    // it.
    EXPECT_FALSE(chief->hasParameter("isTalk"));

    detector->onZoneEnter(*obj("/Player"));
    EXPECT_TRUE(detector->isOnce);
    EXPECT_FALSE(fpsPart->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(chief->getBool("isTalk"));
    EXPECT_TRUE(sceneCamera->activeSelf());
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_FALSE(ui->otherUI[0]->activeSelf());

    // A second walk-in changes nothing.
    chief->resetTrigger("isTalk");
    // The caption, the marker and isTalk are put back by hand to their values from before the
    // scene. If the second entry ran the scene again, it would flip all three and fail the checks
    // below.
    caption->setActive(false);
    marker->setActive(true);
    detector->onZoneEnter(*obj("/Player"));
    EXPECT_FALSE(chief->getBool("isTalk"));
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(EndZone, TheCompleteScreenComesFiveRealSecondsAfterTheScenesEnd) {
    detector->onZoneEnter(*obj("/Player"));
    detector->TriggerMissionCompleteScreen();
    // The paused time scale is set after the wait has begun, and stepSeconds counts real seconds.
    // The screen must still be absent at 4.9 s and present at 5.1 s, so the wait cannot be running
    // on scaled time.
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    stepSeconds(4.9);
    EXPECT_FALSE(ui->screenShown(UIManagerScript::kCompleteScreen));
    stepSeconds(0.2);
    EXPECT_TRUE(ui->screenShown(UIManagerScript::kCompleteScreen));
}

TEST_F(EndZone, ALossBeforeTheFiveSecondsAreUpKeepsTheFailedScreen) {
    detector->onZoneEnter(*obj("/Player"));
    detector->TriggerMissionCompleteScreen();
    stepSeconds(2.0);
    loseMission();
    // 2.0 s before the loss and 4.0 s after it make 6.0 s, one second past the moment the complete
    // screen was due.
    stepSeconds(4.0);
    EXPECT_FALSE(ui->screenShown(UIManagerScript::kCompleteScreen));
}

}  // namespace
}  // namespace fps::test
