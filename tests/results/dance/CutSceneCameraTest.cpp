// The cut-scene camera: its three real-time timers from the first frame, the clamped glide after the
// frame's logic, EndView(), and framing data too short for the steps that read it.
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "results/dance/CameraSmoothTransitionScript.h"
#include "results/dance/DanceFixture.h"

namespace fps::test {
namespace {

class CutSceneCamera : public DanceFixture {
protected:
    /// A framing set with its stats and four children (the last at `target`), and the camera at the
    /// origin; the camera comes to life (its first frame runs at the next step).
    void build(std::vector<float> delays, std::vector<float> speeds, float equipDelay = 1.0f, int children = 4) {
        set = world.createObject("Set");
        stats = set->addComponent<CutSceneStats>();
        stats->weaponEquipDelay = equipDelay;
        stats->viewSwitchingDelay = std::move(delays);
        stats->transitionSpeed = std::move(speeds);
        for (int c = 0; c < children; ++c) world.createObject("C" + std::to_string(c), set);
        if (children > 3) set->child(3)->setPosition({0, 0, 10});
        animator = world.createObject("Character")->addComponent<AnimationController>();
        SceneObject* cam = world.createObject("Camera");
        cam->setActive(false);
        camera = cam->addComponent<CameraSmoothTransitionScript>();
        camera->selectedViewHolder = set;
        camera->playerAnimator = animator;
        cam->setActive(true);
    }
    SceneObject* set = nullptr;
    CutSceneStats* stats = nullptr;
    AnimationController* animator = nullptr;
    CameraSmoothTransitionScript* camera = nullptr;
};

TEST_F(CutSceneCamera, BothSwitchesCountFromTheFirstFrameWhateverTheirOrder) {
    build({2, 1}, {9, 3, 7});
    camera->rotSpeed = 0.25f;
    step(1);
    EXPECT_EQ(camera->delayInViewSwitching, (std::vector<float>{2, 1}));
    EXPECT_EQ(camera->transitionSpeeds, (std::vector<float>{9, 3, 7}));
    EXPECT_EQ(camera->currentView.get(), set->child(3));
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 5.0f);
    stepSeconds(1.05);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 7.0f);  // entry 2 after 1 s
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 3.0f);  // then entry 1 after 2 s
    EXPECT_EQ(camera->currentView.get(), set->child(3));
    EXPECT_FLOAT_EQ(camera->rotSpeed, 0.25f);  // never changed by the cut-scene
}

TEST_F(CutSceneCamera, TimersRunInRealTimeThroughAPause) {
    build({1, 2}, {0, 3, 7}, 0.5f);
    step(1);
    world.time().timeScale = 0.0f;
    const Vec3 before = camera->gameObject().position();
    stepSeconds(0.6);
    EXPECT_TRUE(animator->getBool("isEquip"));  // a trigger reads back as set until a transition uses it
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 3.0f);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 7.0f);
    // Scaled time stood still: the camera has not moved toward its target.
    EXPECT_EQ(camera->gameObject().position(), before);
}

TEST_F(CutSceneCamera, TheWeaponDrawWaitsItsDelay) {
    build({5, 6}, {0, 1, 2}, 1.5f);
    step(1);
    stepSeconds(1.4);
    EXPECT_FALSE(animator->hasParameter("isEquip"));
    stepSeconds(0.2);
    EXPECT_TRUE(animator->getBool("isEquip"));
}

// Each frame closes dt × speed of the remaining distance, at most all of it.
TEST_F(CutSceneCamera, GlidesAClampedFractionOfTheWayEachFrame) {
    struct Case {
        float speed;
        double frame;
        float timeScale;
        float expectedZ;
    };
    // The game's longest frame is a third of a second.
    const Case cases[] = {
        {0.6f, 1.0 / 3.0, 1.0f, 2.0f},   // 0.2 of 10 m
        {5.0f, 0.5, 1.0f, 10.0f},        // 1.67 clamped to 1: lands, no overshoot
        {3.0f, 1.0 / 3.0, 1.0f, 10.0f},  // exactly 1
        {6.0f, 0.1, 0.5f, 3.0f},         // scaled time: 0.05 s × 6
        {-2.0f, 0.1, 1.0f, 0.0f},        // a negative speed holds still
    };
    for (const Case& c : cases) {
        build({50, 60}, {0, 0, 0});
        step(1);
        camera->gameObject().setPosition({0, 0, 0});
        camera->transitionSpeed = c.speed;
        world.time().timeScale = c.timeScale;
        world.step(c.frame);
        EXPECT_NEAR(camera->gameObject().position().z, c.expectedZ, 1e-3f) << "speed " << c.speed << " frame " << c.frame;
        world.time().timeScale = 1.0f;
        world.destroy(&camera->gameObject());
    }
}

TEST_F(CutSceneCamera, TurnsTowardTheTargetByRotSpeedAndLandsAtFactorOne) {
    build({50, 60}, {0, 0, 0});
    set->child(3)->setRotation(quatFromEuler({0, 90, 0}));
    step(1);
    camera->gameObject().setRotation(Quat(1, 0, 0, 0));
    camera->rotSpeed = 1.5f;
    world.step(1.0 / 3.0);  // factor 0.5: half way round (nlerp of a 90° turn)
    const float half = eulerFromQuat(camera->gameObject().rotation()).y;
    EXPECT_NEAR(half, 45.0f, 0.5f);
    camera->rotSpeed = 10.0f;
    world.step(0.2);
    EXPECT_NEAR(std::abs(glm::dot(camera->gameObject().rotation(), set->child(3)->rotation())), 1.0f, 1e-5f);
}

TEST_F(CutSceneCamera, EndViewTakesTheLastSpeed) {
    build({50, 60}, {1, 2, 8});
    step(1);
    camera->currentView = nullptr;
    camera->EndView();
    EXPECT_EQ(camera->currentView.get(), set->child(3));
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 8.0f);
}

TEST_F(CutSceneCamera, ShortFramingDataSkipsOnlyTheStepsItCannotGive) {
    build({1}, {4, 6});
    step(1);
    EXPECT_EQ(errorsContaining("viewSwitchingDelay of /Set has no entry 1 (it holds 1)"), 1);
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 6.0f);  // the step that could run did
    camera->EndView();
    EXPECT_EQ(errorsContaining("/Camera:CameraSmoothTransitionScript: transitionSpeeds has no entry 2 (it holds 2)"), 1);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 6.0f);
}

TEST_F(CutSceneCamera, ASetWithoutAFourthChildOrStatsSaysSo) {
    build({0.5f, 0.6f}, {1, 2, 3}, 1.0f, 3);
    step(1);
    EXPECT_EQ(errorsContaining("selectedViewHolder /Set has no child 3"), 1);
    EXPECT_EQ(camera->currentView.get(), nullptr);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(camera->transitionSpeed, 3.0f);  // the speeds still change
    SceneObject* bare = world.createObject("Bare");
    for (int c = 0; c < 4; ++c) world.createObject("C" + std::to_string(c), bare);
    SceneObject* again = world.createObject("Again");
    again->setActive(false);
    auto* second = again->addComponent<CameraSmoothTransitionScript>();
    second->selectedViewHolder = bare;
    again->setActive(true);
    step(1);
    EXPECT_EQ(errorsContaining("selectedViewHolder /Bare has no CutSceneStats"), 1);
}

}  // namespace
}  // namespace fps::test
