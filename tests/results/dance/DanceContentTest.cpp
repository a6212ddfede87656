// The victory dance and the end zone in the shipped mission scenes: the rig's children and lists,
// the references between dancer, camera, tag and HUD, the stage spots of every environment, the
// clip events naming operations of the objects that play them, and the dance itself running from
// the swap to the complete screen within 90 seconds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationService.h"
#include "engine/view/Camera.h"
#include "foundation/MMStats.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/UIManagerScript.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "results/dance/CameraSmoothTransitionScript.h"
#include "results/dance/DancePlayerHandler.h"
#include "results/dance/Env_1Level10EndDetectorScript.h"
#include "results/dance/PLayerEndDanceHandlerScript.h"
#include "results/dance/PlayerDanceManagerScript.h"
#include "results/dance/VictorySoloTagHandlerScript.h"

namespace fps::test {
namespace {

/// A headless game with one mission scene loaded from the build list, its first level selected.
class DanceScene {
public:
    // Creates the run selection before the scene loads, because the scene draws its stage spot
    // from the selected environment as it comes on. Callers must check both started and loaded: a
    // failed start returns early and leaves loaded false.
    explicit DanceScene(int env) : runtime_(RuntimeOptions::headlessThrowaway(7)) {
        started = !runtime_.start().has_value();
        if (!started) return;
        // Capture goes on ahead of the load, so errors logged while the scene loads are also
        // caught by the check at the end of the dance test.
        world().log().enableCapture(true);
        MMStats* s = world().createObject("RunSelection")->addComponent<MMStats>();
        // Selection ids count from 0 while scene names count from 1: environment 3 is id 2 and
        // scene GamePlay_Env_3.
        s->selectedEnvID = env - 1;
        // The result screen that follows the dance opens levels by these.
        for (int e = 1; e <= 7; ++e) s->envSceneName.push_back("GamePlay_Env_" + std::to_string(e));
        loaded = world().scenes().loadSceneNow("GamePlay_Env_" + std::to_string(env));
    }
    World& world() { return runtime_.world(); }
    bool started = false;
    bool loaded = false;

private:
    GameRuntime runtime_;
};

// Visits the object first and then its subtree, depth first. It makes no check for active objects,
// so switched-off ones such as the dancer and the victory tag are reached too.
void eachObject(SceneObject* o, const std::function<void(SceneObject*)>& f) {
    f(o);
    for (SceneObject* c : o->children()) eachObject(c, f);
}

// Collects components in root order, then depth first, whether their objects are on or off. It
// takes one component per object, so a second one of the same type on the same object would not be
// counted.
template <class T>
std::vector<T*> allOf(World& world) {
    std::vector<T*> out;
    for (SceneObject* r : world.roots())
        eachObject(r, [&](SceneObject* o) {
            if (T* c = o->getComponent<T>()) out.push_back(c);
        });
    return out;
}

// Climbs the parent chain from the object. An object counts as inside itself, and a null object or
// a null root gives false.
bool isInside(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

class DanceContent : public ::testing::TestWithParam<int> {
protected:
    // Each test gets its own runtime and a freshly loaded scene, so a dance played in one leaves
    // nothing behind for the next. A fatal failure here keeps the test body from running, which
    // lets the bodies use the handler and its player without checking them again.
    void SetUp() override {
        scene = std::make_unique<DanceScene>(GetParam());
        ASSERT_TRUE(scene->started);
        ASSERT_TRUE(scene->loaded);
        std::vector<PLayerEndDanceHandlerScript*> handlers = allOf<PLayerEndDanceHandlerScript>(world());
        ASSERT_EQ(handlers.size(), 1u);
        handler = handlers[0];
        ASSERT_NE(handler->player, nullptr);
    }
    World& world() { return scene->world(); }
    std::unique_ptr<DanceScene> scene;
    PLayerEndDanceHandlerScript* handler = nullptr;
};

// The seven lists must all be filled in whichever scene is loaded, not just the list of its own
// environment, and they must point at spots of that scene.
TEST_P(DanceContent, EveryEnvironmentListHoldsThisScenesStageSpots) {
    for (int e = 0; e < PLayerEndDanceHandlerScript::kEnvironments; ++e) {
        const auto& spots = *handler->spots(e);
        // Two spots are the least that leave the draw a choice. The index counts from 0 and the
        // message from 1, so index 4 is reported as env_5.
        ASSERT_GE(spots.size(), 2u) << "env_" << e + 1;
        for (const auto& s : spots) {
            ASSERT_NE(s, nullptr);
            // A spot has to be a direct child of the root object Stage; one nested deeper would
            // fail.
            EXPECT_EQ(s->parent(), world().findObject("/Stage")) << s->path();
        }
    }
    EXPECT_NE(handler->reposPlayer, nullptr);  // drawn when the scene came on
    ASSERT_EQ(handler->objToDisable.size(), 1u);
    // The object to switch off is the director's first-person player, whereas the handler's own
    // player field is the dancer, which stays off until the swap.
    EXPECT_EQ(handler->objToDisable[0].get(), GameManagerScript::Instance->player.get());
    EXPECT_FALSE(handler->player->activeSelf());
}

// The minimum sizes follow from what the camera reads: child 3 as its target, delays 0 and 1, and
// speeds 1 and 2. With delays {2, 1} and speeds {9, 3, 7} it takes speed 7 after one second and
// speed 3 after two. Shorter data makes it log an error and skip that step.
TEST_P(DanceContent, TheRigsFramingSetsCarryWhatTheCameraReads) {
    std::vector<PlayerDanceManagerScript*> rigs = allOf<PlayerDanceManagerScript>(world());
    ASSERT_EQ(rigs.size(), 1u);
    const PlayerDanceManagerScript& rig = *rigs[0];
    EXPECT_TRUE(isInside(&rig.gameObject(), handler->player.get())) << "the rig comes on with the dancer";
    ASSERT_GE(rig.viewHolder.size(), 1u);
    for (const auto& set : rig.viewHolder) {
        ASSERT_NE(set, nullptr);
        EXPECT_GE(set->children().size(), 4u) << set->path();
        const CutSceneStats* stats = set->getComponent<CutSceneStats>();
        ASSERT_NE(stats, nullptr) << set->path();
        EXPECT_GE(stats->viewSwitchingDelay.size(), 2u) << set->path();
        EXPECT_GE(stats->transitionSpeed.size(), 3u) << set->path();
        EXPECT_GE(stats->weaponEquipDelay, 0.0f);
    }
    ASSERT_NE(rig.cameraHandler, nullptr);
    const SceneObject& cam = rig.cameraHandler->gameObject();
    EXPECT_EQ(cam.tag(), "MainCamera");
    EXPECT_NE(cam.getComponent<Camera>(), nullptr);
    // Chosen at creation: the rig has not come to life yet.
    EXPECT_EQ(rig.cameraHandler->selectedViewHolder, nullptr);
}

// Checks the references in both directions, because a broken one shows only late in the dance: a
// tag pointing at the wrong screen, for example, would matter only once the dance is over.
TEST_P(DanceContent, DancerTagAndHudPointAtEachOther) {
    std::vector<DancePlayerHandler*> dancers = allOf<DancePlayerHandler>(world());
    ASSERT_EQ(dancers.size(), 1u);
    const DancePlayerHandler& d = *dancers[0];
    EXPECT_TRUE(isInside(&d.gameObject(), handler->player.get()));
    ASSERT_NE(d.handweapon, nullptr);
    ASSERT_NE(d.backDemoweapon, nullptr);
    // The weapon swap decides by the hand weapon whether a call starts or ends a dance. If it were
    // hidden at the start, the first call would end a dance that never began.
    EXPECT_TRUE(d.handweapon->activeSelf()) << "the dance starts with the hand weapon shown";
    EXPECT_FALSE(d.backDemoweapon->activeSelf());
    ASSERT_GE(d.rnd, 0);
    // The index must name an existing tune; with three tunes that means 0 to 2. Outside that range
    // the dancer still swaps the weapon but plays nothing and logs an error.
    ASSERT_LT(size_t(d.rnd), d.danceSFX.size());
    for (const ClipRef& c : d.danceSFX) EXPECT_NE(c, nullptr);
    const AnimationController* dancerAnim = d.gameObject().getComponent<AnimationController>();
    // Must be non-null before the comparisons below, since two unset animator references would
    // otherwise compare equal and pass.
    ASSERT_NE(dancerAnim, nullptr);

    std::vector<CameraSmoothTransitionScript*> cameras = allOf<CameraSmoothTransitionScript>(world());
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]->playerAnimator.get(), dancerAnim);

    std::vector<VictorySoloTagHandlerScript*> tags = allOf<VictorySoloTagHandlerScript>(world());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(&tags[0]->gameObject(), d.victoryTagHolder.get());
    EXPECT_FALSE(d.victoryTagHolder->activeSelf());
    EXPECT_EQ(tags[0]->playerAnimator.get(), dancerAnim);
    ASSERT_NE(UIManagerScript::Insatnce, nullptr);
    ASSERT_GE(UIManagerScript::Insatnce->Screens.size(), 2u);
    EXPECT_EQ(tags[0]->missionCompleteScreen.get(), UIManagerScript::Insatnce->Screens[1].get());
}

// An event reaches the components of the object that plays the clip; one no component there has
// would do nothing.
TEST_P(DanceContent, EveryClipEventNamesAnOperationOfItsObject) {
    AnimationLibrary& library = world().service<AnimationService>()->library();
    int events = 0;
    for (AnimationController* anim : allOf<AnimationController>(world())) {
        // Animators without a controller name have no definition to look up, and states without a
        // clip carry no events, so both are passed over.
        if (anim->controller().empty()) continue;
        AnimatorPtr def = library.controller(anim->controller());
        ASSERT_NE(def, nullptr) << anim->controller();
        for (const StateDef& state : def->states) {
            if (!state.clip) continue;
            for (const AnimationEvent& e : state.clip->events) {
                // One component that has the operation is enough. The lookup goes by name through
                // the class information, so a misspelt event name in the content is caught here
                // without playing the clip.
                bool handled = false;
                for (const auto& c : anim->gameObject().components())
                    handled = handled || c->classInfo().operation(e.operation) != nullptr;
                EXPECT_TRUE(handled) << anim->gameObject().path() << " (" << anim->controller() << ", state " << state.name
                                     << "): no component has " << e.operation;
                ++events;
            }
        }
    }
    // Guards against an empty pass: if no events were found at all, the loops above would check
    // nothing and still succeed.
    EXPECT_GT(events, 0);
}

// Plays the whole chain on shipped data: the swap, the weapon put on the back, the weapon taken
// back in hand, and the tag opening the complete screen.
TEST_P(DanceContent, TheDanceRunsFromTheSwapToTheCompleteScreenWithin90Seconds) {
    // Puts whatever waits on this delay far beyond the 90-second limit, so that it cannot disturb
    // the dance.
    for (LevelHandlerScript* l : allOf<LevelHandlerScript>(world())) l->enemiesDelay = 10000.0f;
    World& w = world();
    // Lets the scene run its first frame before the swap is asked for.
    w.step(1.0 / 60.0);
    handler->ReposPlayer();
    const SceneObject* complete = UIManagerScript::Insatnce->Screens[1].get();
    double seconds = 0;
    bool danced = false;
    // The time limit ends the loop after about 2700 steps if the screen never opens, so a broken
    // chain fails instead of hanging.
    while (!complete->activeSelf() && seconds < 90.0) {
        w.step(1.0 / 30.0);
        seconds += 1.0 / 30.0;
        // Latches once the hand weapon has been seen hidden. The final state alone could not show
        // this, as the weapon is in hand both before and after the dance.
        danced = danced || (!allOf<DancePlayerHandler>(w)[0]->handweapon->activeSelf());
    }
    EXPECT_TRUE(complete->activeSelf()) << "after " << seconds << " s";
    EXPECT_TRUE(danced);
    EXPECT_TRUE(allOf<DancePlayerHandler>(w)[0]->handweapon->activeSelf());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(w.log().capturedTexts(LogLevel::Error).empty()) << w.log().capturedTexts(LogLevel::Error).front();
}

// The upper bound of the range is exclusive, which gives environments 1 to 7.
INSTANTIATE_TEST_SUITE_P(Environments, DanceContent, ::testing::Range(1, 8),
                         [](const auto& info) { return "GamePlay_Env_" + std::to_string(info.param); });

// ---------------------------------------------------------------- the end zone

TEST(EndZoneContent, TheFirstFrontsTenthLevelEndsAtItsZoneWithItsScene) {
    DanceScene scene(1);
    ASSERT_TRUE(scene.started);
    ASSERT_TRUE(scene.loaded);
    World& w = scene.world();
    const LevelPlacemenetManager* manager = LevelPlacemenetManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    // The tenth level is index 9, so ten entries are needed before it can be read.
    ASSERT_GE(manager->isKillBAse.size(), 10u);
    EXPECT_FALSE(manager->isKillBAse[9]);
    std::vector<Env_1Level10EndDetectorScript*> zones = allOf<Env_1Level10EndDetectorScript>(w);
    ASSERT_EQ(zones.size(), 1u);
    const Env_1Level10EndDetectorScript& z = *zones[0];
    const SceneObject* level = manager->levels[9].get();
    EXPECT_TRUE(isInside(&z.gameObject(), level));
    const auto* handler = level->getComponent<LevelHandlerScript>();
    // The zone is the single object that this level switches on after all its kills, so it has to
    // start switched off and not yet used.
    ASSERT_EQ(handler->objToEnableOnAllKills.size(), 1u);
    EXPECT_EQ(handler->objToEnableOnAllKills[0].get(), &z.gameObject());
    EXPECT_FALSE(z.isOnce);
    ASSERT_NE(z.policeChiefAnimator, nullptr);
    EXPECT_EQ(&z.policeChiefAnimator->gameObject(), &z.gameObject()) << "the talk's end event must reach the detector";
    ASSERT_NE(z.effect, nullptr);
    ASSERT_FALSE(z.cutSceneData.empty());
    bool camera = false;
    // The same object must have both the camera component and the tag; two objects with one each
    // would not do.
    for (const auto& o : z.cutSceneData) camera = camera || (o->getComponent<Camera>() && o->tag() == "MainCamera");
    EXPECT_TRUE(camera);
    for (const auto& o : z.cutSceneData) EXPECT_FALSE(o->activeSelf()) << o->path();
    for (const auto& o : z.objToEnable) EXPECT_FALSE(o->activeSelf()) << o->path();
    // No other level of this front ends at a zone.
    for (int e = 0; e < 20; ++e) {
        if (e != 9) {
            EXPECT_TRUE(manager->isKillBAse[size_t(e)]) << "level " << e + 1;
        }
    }
}

}  // namespace
}  // namespace fps::test
