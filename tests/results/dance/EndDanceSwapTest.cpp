// The swap from the first-person player to the dancer, and the stage spot and framing set drawn for
// it.
#include <gtest/gtest.h>

#include "results/dance/DanceFixture.h"
#include "results/dance/CameraSmoothTransitionScript.h"
#include "results/dance/PLayerEndDanceHandlerScript.h"
#include "results/dance/PlayerDanceManagerScript.h"

namespace fps::test {
namespace {

// The handler's player is the dancer, who starts off, while the first-person player is the object
// to be switched off. Environment 0 is selected, so the spot comes from env_1.
class EndDanceSwap : public DanceFixture {
protected:
    EndDanceSwap() {
        dancer = world.createObject("Dancer");
        dancer->setActive(false);
        spot = world.createObject("Spot");
        // A position and turn away from the defaults, so that a dancer who was never moved would
        // be noticed.
        spot->setPosition({4, 0, -7});
        spot->setRotation(quatFromEuler({0, 90, 0}));
        SceneObject* root = world.createObject("Dance");
        // The spot is drawn when this object comes on, so the lists must be filled while it is
        // still off.
        root->setActive(false);
        handler = root->addComponent<PLayerEndDanceHandlerScript>();
        handler->player = dancer;
        handler->objToDisable = {obj("/Player")};
        handler->env_1 = {spot};
        root->setActive(true);
    }
    SceneObject* dancer = nullptr;
    SceneObject* spot = nullptr;
    PLayerEndDanceHandlerScript* handler = nullptr;
};

TEST_F(EndDanceSwap, HidesTheHudAtOnceAndSwapsTwoScaledSecondsLaterOnTheStageSpot) {
    handler->ReposPlayer();
    EXPECT_TRUE(logged("Player Repos!"));
    EXPECT_FALSE(ui->otherUI[0]->activeSelf());
    // The two checks bracket the swap: nothing has changed at 1.9 s, and both objects have
    // switched by 2.1 s.
    stepSeconds(1.9);
    EXPECT_FALSE(dancer->activeSelf());
    EXPECT_TRUE(obj("/Player")->activeSelf());
    stepSeconds(0.2);
    EXPECT_TRUE(dancer->activeSelf());
    EXPECT_FALSE(obj("/Player")->activeSelf());
    EXPECT_NEAR(glm::distance(dancer->position(), Vec3(4, 0, -7)), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(dancer->rotation(), spot->rotation())), 1.0f, 1e-4f);
}

TEST_F(EndDanceSwap, WaitsOutAPauseInScaledTime) {
    handler->ReposPlayer();
    stepSeconds(1.0);
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    // Five real seconds add next to nothing to the scaled wait. The sum is about 1.9 s after the
    // next 0.9 s and passes 2 s only with the last 0.2 s.
    stepSeconds(5.0);
    EXPECT_FALSE(dancer->activeSelf());
    world.time().timeScale = 1.0f;
    stepSeconds(0.9);
    EXPECT_FALSE(dancer->activeSelf());
    stepSeconds(0.2);
    EXPECT_TRUE(dancer->activeSelf());
}

TEST_F(EndDanceSwap, AMissionLostWhileTheSwapWaitsKeepsItsPlayer) {
    handler->ReposPlayer();
    stepSeconds(1.0);
    // The loss comes one second into the two-second wait. Neither half of the swap may follow: the
    // dancer stays off and the player stays on.
    loseMission();
    stepSeconds(2.0);
    EXPECT_FALSE(dancer->activeSelf());
    EXPECT_TRUE(obj("/Player")->activeSelf());
}

TEST_F(EndDanceSwap, DrawsTheSpotFromTheSelectedEnvironmentsList) {
    struct Case {
        int env;
        int list;  ///< the list drawn from, -1: none, reposPlayer as configured
    };
    // Ids 0 to 6 choose the list with the same index. 7 and -1 lie just outside on either side and
    // leave the configured spot alone.
    const Case cases[] = {{0, 0}, {3, 3}, {6, 6}, {7, -1}, {-1, -1}};
    for (const Case& c : cases) {
        SceneObject* configured = world.createObject("Configured");
        SceneObject* root = world.createObject("Spots");
        root->setActive(false);
        auto* h = root->addComponent<PLayerEndDanceHandlerScript>();
        h->reposPlayer = configured;
        std::vector<SceneObject*> own;
        for (int e = 0; e < PLayerEndDanceHandlerScript::kEnvironments; ++e) {
            // Each list holds a single spot of its own, so the spot drawn tells which list it came
            // from.
            own.push_back(world.createObject("Spot" + std::to_string(e), root));
            *h->spots(e) = {own.back()};
        }
        // The selection has to be set before the object comes on, because that is when it is read.
        stats->selectedEnvID = c.env;
        root->setActive(true);
        SceneObject* want = c.list < 0 ? configured : own[size_t(c.list)];
        EXPECT_EQ(h->reposPlayer.get(), want) << "environment " << c.env;
    }
}

TEST_F(EndDanceSwap, DrawsEverySpotOfTheListInTime) {
    std::set<SceneObject*> drawn;
    std::vector<Ref<SceneObject>> spots;
    for (int i = 0; i < 4; ++i) spots.emplace_back(world.createObject("S" + std::to_string(i)));
    for (int i = 0; i < 60; ++i) {
        // The list is filled again before each draw, so every round starts from all four spots.
        handler->env_1 = spots;
        // Switching the object off and on makes it draw again. If the draws are even, the chance
        // that 60 of them miss one of four spots is about one in eight million.
        handler->gameObject().setActive(false);
        handler->gameObject().setActive(true);
        drawn.insert(handler->reposPlayer.get());
    }
    EXPECT_EQ(drawn.size(), spots.size());
}

TEST_F(EndDanceSwap, AnEmptySpotListLeavesTheConfiguredSpotAndSaysWhich) {
    stats->selectedEnvID = 4;
    // Only env_1 was filled by the fixture, so the new draw for id 4 meets an empty env_5 and
    // keeps the spot from the first draw.
    handler->gameObject().setActive(false);
    handler->gameObject().setActive(true);
    EXPECT_EQ(handler->reposPlayer.get(), spot);  // drawn for environment 0 before
    EXPECT_EQ(errorsContaining("/Dance:PLayerEndDanceHandlerScript: env_5 is empty"), 1);
}

// ---------------------------------------------------------------- the framing choice

class FramingChoice : public DanceFixture {
protected:
    /// A rig of `sets` framing sets (each with four children) and the camera; inactive.
    SceneObject* rig(int sets) {
        // The rig is returned switched off, because the set is drawn when it comes on. Each call
        // points manager and camera at the newest rig.
        SceneObject* r = world.createObject("Rig");
        r->setActive(false);
        manager = r->addComponent<PlayerDanceManagerScript>();
        // As a child of the rig, the camera comes to life together with it.
        SceneObject* cam = world.createObject("Camera", r);
        camera = cam->addComponent<CameraSmoothTransitionScript>();
        manager->cameraHandler = camera;
        for (int s = 0; s < sets; ++s) {
            SceneObject* set = world.createObject("Set" + std::to_string(s), r);
            auto* stats = set->addComponent<CutSceneStats>();
            stats->viewSwitchingDelay = {1, 2};
            stats->transitionSpeed = {1, 2, 3};
            for (int c = 0; c < 4; ++c) world.createObject("C" + std::to_string(c), set);
            manager->viewHolder.emplace_back(set);
        }
        return r;
    }
    PlayerDanceManagerScript* manager = nullptr;
    CameraSmoothTransitionScript* camera = nullptr;
};

TEST_F(FramingChoice, TheCameraStartsOnTheDrawnSetsFourthChild) {
    std::set<size_t> drawn;
    for (int i = 0; i < 40; ++i) {
        SceneObject* r = rig(3);
        r->setActive(true);
        // The camera takes its target and stats from the drawn set in its first frame, so a step
        // is needed before they can be checked.
        step(1);
        SceneObject* set = camera->selectedViewHolder.get();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(camera->currentView.get(), set->child(3));
        EXPECT_EQ(camera->currentSceneStats.get(), set->getComponent<CutSceneStats>());
        // The rig is rebuilt each round, so draws are recorded by position in the list; the object
        // pointers would differ from round to round.
        for (size_t k = 0; k < manager->viewHolder.size(); ++k)
            if (manager->viewHolder[k].get() == set) drawn.insert(k);
        world.destroy(r);
        step(1);
    }
    // Even draws would miss one of the three sets in 40 rounds only about once in four million
    // runs.
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(FramingChoice, NoSetsOrNoCameraSaySo) {
    SceneObject* r = rig(0);
    r->setActive(true);
    EXPECT_EQ(errorsContaining("viewHolder is empty"), 1);
    SceneObject* other = rig(2);
    // This changes the second rig alone, since manager now points at it. The first rig had a
    // camera, so the error is expected exactly once.
    manager->cameraHandler = nullptr;
    other->setActive(true);
    EXPECT_EQ(errorsContaining("cameraHandler is not set"), 1);
}

}  // namespace
}  // namespace fps::test
