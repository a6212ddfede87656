/*
 * Checks the loading screen routine together with the asynchronous scene loads it waits for. A
 * small component owns the screen, the bar and the operation handle, and tests start its LoadLevel
 * by name, then step the world and watch the bar, the active scene and the handle. The scenes are
 * tiny files in a temporary folder. Most cases concern overlapping or failing loads: a load
 * already on its way wins, a refused one shows no screen, and a failed one takes its screen down
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Image.h"
#include "foundation/LoadingScreen.h"
#include "support/SceneSwitchCounter.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// A screen that owns a copy of the loading routine, as the menu and result screens do.
class LoadingOwner : public Component {
    FPS_COMPONENT(LoadingOwner)
public:
    Ref<SceneObject> loadingScreen;
    Ref<Image> loadingBar;
    AsyncOperationRef asyncLoadLevel;
    // Hands the routine its own handle, asyncLoadLevel, which the tests read later to see whether
    // a load was started and how it ended.
    TimedRoutine LoadLevel(std::string sceneName) {
        return LoadLevelRoutine(*this, loadingScreen, loadingBar, std::move(sceneName), asyncLoadLevel);
    }
};
// Gives the class its reflected operation, without which callOperation could not find LoadLevel by
// name.
FPS_DEFINE_COMPONENT(LoadingOwner)
void LoadingOwner::reflect(ClassBuilder<LoadingOwner>& c) { c.op("LoadLevel", &LoadingOwner::LoadLevel); }

class Loading : public WorldFixture {
protected:
    Loading() {
        dir = std::filesystem::temp_directory_path() / ("fps_loading_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Here", "There"]})";
        std::ofstream(dir / "scenes/Here.json") << R"({"objects": []})";
        std::ofstream(dir / "scenes/There.json") << R"({"objects": [{"name": "Arrived"}]})";
        world.scenes().setContentDir(dir.string());
        // Loaded before the objects are made, so that they belong to this scene and disappear when
        // another replaces it.
        world.scenes().loadSceneNow("Here");
        SceneObject* screen = world.createObject("Screen");
        owner = screen->addComponent<LoadingOwner>();
        SceneObject* loading = world.createObject("Loading", screen);
        // Starts hidden, so an active screen later means that the routine showed it.
        loading->setActive(false);
        owner->loadingScreen = loading;
        bar = world.createObject("Bar", loading)->addComponent<Image>();
        owner->loadingBar = bar;
    }
    ~Loading() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    LoadingOwner* owner = nullptr;
    Image* bar = nullptr;
};

TEST_F(Loading, BarFollowsProgressOverNineTenthsAndTheNewSceneReplacesTheScreen) {
    world.time().timeScale = 0.00001f;  // loading runs while the game is paused
    // Empties when the bar is destroyed with its scene. The plain pointers owner and bar must not
    // be used after the switch.
    Ref<Image> barRef(bar);
    world.callOperation(*owner, "LoadLevel", Value("There"));
    EXPECT_TRUE(owner->loadingScreen->activeSelf());
    ASSERT_TRUE(owner->asyncLoadLevel);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    std::vector<float> fills;
    // The bar can vanish during a step, so it is tested before the step and again before it is
    // read. Five frames are the limit, not the expected number.
    for (int i = 0; i < 5 && barRef; ++i) {
        step(1);
        if (barRef) fills.push_back(barRef->fillAmount());
    }
    EXPECT_EQ(world.scenes().activeSceneName(), "There");
    EXPECT_FALSE(barRef) << "the old scene and its loading screen are gone";
    ASSERT_FALSE(fills.empty());
    // The fill is progress / 0.9, so a reported 0.9 gives 1.
    EXPECT_FLOAT_EQ(fills.back(), 1.0f) << "full once the load reports 0.9";
}

TEST_F(Loading, WithoutABarTheScreenStaysUpUntilReplaced) {
    // With no bar to fill, the routine must still show the screen and finish the load.
    owner->loadingBar.reset();
    world.callOperation(*owner, "LoadLevel", Value("There"));
    step(1);
    EXPECT_TRUE(owner->loadingScreen->activeSelf());
    step(3);
    EXPECT_NE(world.findObject("/Arrived"), nullptr);
}

TEST_F(Loading, AFailedLoadTakesItsScreenDownAndLetsTheNextLoadStart) {
    // A scene in the build list whose file is damaged, and one that is not there at all.
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Here", "There", "Broken", "Gone"]})";
    // Cut off in the middle of an object, so parsing fails; "Gone" has no file at all, so opening
    // it does.
    std::ofstream(dir / "scenes/Broken.json") << R"({"objects": [{"name": )";
    // Set again so that the longer scene list just written is taken up.
    world.scenes().setContentDir(dir.string());
    // The second pass also shows that one failure does not block the next attempt.
    for (const char* scene : {"Broken", "Gone"}) {
        SCOPED_TRACE(scene);
        world.callOperation(*owner, "LoadLevel", Value(scene));
        step(5);
        EXPECT_EQ(world.scenes().activeSceneName(), "Here");
        EXPECT_FALSE(owner->loadingScreen->activeSelf()) << "the player must not be left behind the screen";
        ASSERT_TRUE(owner->asyncLoadLevel);
        EXPECT_TRUE(owner->asyncLoadLevel->failed());
        // A load stuck in flight would make the routine refuse the "There" load that follows.
        EXPECT_FALSE(owner->asyncLoadLevel->inFlight());
        EXPECT_FALSE(world.scenes().loadPending());
    }
    world.callOperation(*owner, "LoadLevel", Value("There"));
    step(5);
    EXPECT_NE(world.findObject("/Arrived"), nullptr);
}

TEST_F(Loading, TwoDirectLoadsSwitchOnceAndTheLaterIsDropped) {
    auto& switches = SceneSwitchCounter::addTo(world);
    AsyncOperationRef first = world.scenes().loadSceneAsync("There");
    step(1);
    // Asked for one frame later, while the first is still running. It does receive a handle, but
    // one that ends as failed.
    AsyncOperationRef second = world.scenes().loadSceneAsync("Here");
    step(8);
    EXPECT_EQ(world.scenes().activeSceneName(), "There");
    EXPECT_EQ(switches.switches, 1);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->failed());
    EXPECT_FALSE(world.scenes().loadPending());
}

TEST_F(Loading, WhileOneScreenLoadsAnotherScreensLoadShowsNothingAndSwitchesNothing) {
    // Two screens of one scene, each with its own copy of the routine, tapped in turn.
    SceneObject* other = world.createObject("OtherScreen");
    auto* second = other->addComponent<LoadingOwner>();
    SceneObject* otherLoading = world.createObject("Loading", other);
    otherLoading->setActive(false);
    second->loadingScreen = otherLoading;
    auto& switches = SceneSwitchCounter::addTo(world);
    // No step comes between the taps, so ten requests fall into one frame and the first of them
    // must win.
    for (int i = 0; i < 5; ++i) {
        world.callOperation(*owner, "LoadLevel", Value("There"));
        world.callOperation(*second, "LoadLevel", Value("Here"));
    }
    EXPECT_TRUE(world.scenes().loadPending());
    EXPECT_TRUE(owner->loadingScreen->activeSelf());
    EXPECT_FALSE(otherLoading->activeSelf()) << "a refused load must not put its loading screen up";
    // Unlike a direct loadSceneAsync call, the refused routine leaves its owner without a handle.
    EXPECT_FALSE(second->asyncLoadLevel);
    step(8);
    EXPECT_EQ(world.scenes().activeSceneName(), "There");
    EXPECT_EQ(switches.switches, 1);
    EXPECT_FALSE(world.scenes().loadPending());
}

TEST_F(Loading, ASwitchThisFrameCountsAsALoadOnItsWay) {
    // The switch is not carried out at once but counts as pending from this call on, so the
    // routine below has to give way to it.
    world.scenes().loadScene("There");
    EXPECT_TRUE(world.scenes().loadPending());
    world.callOperation(*owner, "LoadLevel", Value("Here"));
    EXPECT_FALSE(owner->loadingScreen->activeSelf());
    step(4);
    EXPECT_EQ(world.scenes().activeSceneName(), "There");
    EXPECT_FALSE(world.scenes().loadPending());
    // A scene that does not exist starts nothing, so nothing is on its way.
    world.scenes().loadScene("Missing");
    EXPECT_FALSE(world.scenes().loadPending());
}

}  // namespace
}  // namespace fps::test
