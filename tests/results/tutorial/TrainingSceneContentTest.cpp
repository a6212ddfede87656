// The training scene as the game loads it: what scripts and tools rely on (the handler's fire
// buttons, the zone and the enemies switched off, the barrier up, the zone's component), the
// tutorial's references all set, the enemy count the level ends on matching its spawners, a HUD
// without NEXT, and every clip event of its animators naming an operation of its object.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameRuntime.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationService.h"
#include "foundation/MMStats.h"
#include "mission/EnemySpawner.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/UIManagerScript.h"
#include "platform/SceneManager.h"
#include "results/TriggeringFireTutorial.h"
#include "results/TutorialHandlerScript.h"

namespace fps::test {
namespace {

// Calls f on the object first and then on its children, depth first. It does not look at active
// flags itself, which matters because the tests walk branches that are switched off. f should
// leave the child lists alone while the loop runs over them.
void visit(SceneObject* o, const std::function<void(SceneObject*)>& f) {
    f(o);
    for (SceneObject* c : o->children()) visit(c, f);
}

// Boots a whole headless runtime for each test and loads the real scene. No test here steps a
// frame, so the checks see the content as loading left it. A failed assertion in SetUp keeps the
// test body from running, so the bodies can use handler without checking it.
class TrainingScene : public ::testing::Test {
protected:
    void SetUp() override {
        // start() returns an optional, and a value in it means that the start failed.
        ASSERT_FALSE(runtime.start().has_value());
        // Capture has to be on before the scene loads, or the later check for logged errors would
        // miss those written during loading.
        world().log().enableCapture(true);
        ASSERT_TRUE(world().scenes().loadSceneNow("WarhouseEnvironment"));
        handler = world().findLive<TutorialHandlerScript>();
        ASSERT_NE(handler, nullptr);
    }
    World& world() { return runtime.world(); }
    GameRuntime runtime{RuntimeOptions::headlessThrowaway(7)};
    // Points into the world owned by runtime, so it must not be used beyond the runtime's life.
    TutorialHandlerScript* handler = nullptr;
};

TEST_F(TrainingScene, FixedForScriptsAndTools) {
    ASSERT_FALSE(handler->btnFire.empty());
    for (const auto& b : handler->btnFire) EXPECT_TRUE(b) << "an empty fire button reference";
    // Fatal, because the lines below dereference all three references.
    ASSERT_TRUE(handler->fireTriggerer && handler->enemies && handler->blocker);
    EXPECT_FALSE(handler->fireTriggerer->activeSelf());
    EXPECT_FALSE(handler->enemies->activeSelf());
    EXPECT_TRUE(handler->blocker->activeSelf());
    EXPECT_NE(handler->fireTriggerer->getComponent<TriggeringFireTutorial>(), nullptr);
    // The gate reads the HUD's own fire button: the tutorial must switch that one.
    ASSERT_TRUE(UIManagerScript::Insatnce);
    // Compares the object addresses, so a different button with the same name or look would fail.
    EXPECT_EQ(handler->btnFire[0].get(), UIManagerScript::Insatnce->btnFire.get());
}

TEST_F(TrainingScene, EveryReferenceIsSetAndEveryStepHasItsText) {
    // The steps pick their text by index, so a list that is too short leaves a later step without
    // one.
    EXPECT_EQ(handler->tutorialText.size(), size_t(TutorialHandlerScript::kTextCount));
    for (const std::string& t : handler->tutorialText) EXPECT_FALSE(t.empty());
    // Pairing each reference with its name lets a failure say which one is empty.
    const std::pair<const char*, bool> refs[] = {
        {"tutorialDialogue", bool(handler->tutorialDialogue)}, {"desTM", bool(handler->desTM)},
        {"lookAreaTutorial", bool(handler->lookAreaTutorial)}, {"joystickTutorial", bool(handler->joystickTutorial)},
        {"weaponSwitcherTutorial", bool(handler->weaponSwitcherTutorial)}, {"demoEnemy", bool(handler->demoEnemy)},
        {"SwitcherT", bool(handler->SwitcherT)}};
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;
    const TriggeringFireTutorial* zone = handler->fireTriggerer->getComponent<TriggeringFireTutorial>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tHandler.get(), handler);
    EXPECT_TRUE(zone->effect);
    ASSERT_TRUE(zone->fireBoardAnimator);
    // The board must start disabled because entering the fire zone is what enables it.
    EXPECT_FALSE(zone->fireBoardAnimator->enabled());
    bool tagged = false;
    // The flag is carried through the whole walk, so one tagged object anywhere under the demo
    // enemy is enough. Without that tag a shot would not start the weapon-switch step.
    visit(handler->demoEnemy.get(), [&](SceneObject* o) { tagged = tagged || o->tag() == "DemoEnemy"; });
    EXPECT_TRUE(tagged) << "no collider of the demo enemy is tagged DemoEnemy";
    ASSERT_NE(handler->demoEnemy->getComponentInChildren<AnimationController>(true), nullptr);
    EXPECT_TRUE(handler->demoEnemy->getComponentInChildren<AnimationController>(true)->getBool("isTrue"));
    EXPECT_TRUE(world().log().capturedTexts(LogLevel::Error).empty())
        << ::testing::PrintToString(world().log().capturedTexts(LogLevel::Error));
}

TEST_F(TrainingScene, TheLevelEndsOnAsManyKillsAsItsSpawnersHold) {
    LevelPlacemenetManager* levels = nullptr;
    for (SceneObject* root : world().roots())
        if (root->name() == "SoloLevels") levels = root->getComponent<LevelPlacemenetManager>();
    ASSERT_NE(levels, nullptr);
    // Both lists must hold exactly one entry, which makes index 0 the same level in each of the
    // checks below.
    ASSERT_EQ(levels->levels.size(), 1u);
    ASSERT_EQ(levels->EnemiesInLevel.size(), 1u);
    int spawners = 0;
    // The comparison gives 0 or 1, so an object with a spawner adds one to the count.
    visit(levels->levels[0].get(), [&](SceneObject* o) { spawners += o->getComponent<EnemySpawner>() != nullptr; });
    // Without this, a level with no spawners and an enemy count of 0 would pass the equality
    // below.
    EXPECT_GT(spawners, 0);
    EXPECT_EQ(levels->EnemiesInLevel[0], spawners);
    // Every one of them waits for the tutorial's end.
    int waiting = 0;
    visit(handler->enemies.get(), [&](SceneObject* o) { waiting += o->getComponent<EnemySpawner>() != nullptr; });
    // Equal counts mean that no spawner of the level sits outside the enemies object, which stays
    // off until the tutorial completes.
    EXPECT_EQ(waiting, spawners);
}

TEST_F(TrainingScene, TheHudHasNoNextLevel) {
    ASSERT_TRUE(UIManagerScript::Insatnce);
    SceneObject* next = UIManagerScript::Insatnce->gameObject().find("Screens/Complete/Panel/NextBtn");
    // The button must exist and be off. If the path no longer matched, the test would fail here.
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(TrainingScene, EveryClipEventNamesAnOperationOfItsObject) {
    AnimationLibrary& library = world().service<AnimationService>()->library();
    int events = 0;
    for (SceneObject* root : world().roots())
        visit(root, [&](SceneObject* o) {
            const AnimationController* anim = o->getComponent<AnimationController>();
            // Leaves only the lambda, so the walk goes on with the next object.
            if (!anim || anim->controller().empty()) return;
            AnimatorPtr def = library.controller(anim->controller());
            // A fatal assertion also returns only from the lambda: this object's events are
            // skipped and the other objects are still checked.
            ASSERT_NE(def, nullptr) << anim->controller();
            // A state without a clip yields an empty temporary list. The range loop keeps that
            // temporary alive until it ends, so e stays valid.
            for (const StateDef& state : def->states)
                for (const AnimationEvent& e : state.clip ? state.clip->events : std::vector<AnimationEvent>{}) {
                    bool handled = false;
                    // The operation may belong to whichever component sits on the animator's own
                    // object; parents and children are not searched.
                    for (const auto& c : o->components()) handled = handled || c->classInfo().operation(e.operation) != nullptr;
                    EXPECT_TRUE(handled) << o->path() << ": no component has " << e.operation;
                    ++events;
                }
        });
    // A lower bound, so that the test cannot pass by finding no events to check.
    EXPECT_GE(events, 2);  // the look-around and joystick starts
}

}  // namespace
}  // namespace fps::test
