/*
 * Exercises the HUD buttons that leave or reload the mission. A temporary content directory holds
 * a build list and two tiny scenes, so the world's scene loading runs on real files. A press
 * starts an asynchronous load behind the loading screen, and stepping frames carries it on until
 * the new scene replaces the old one and destroys the HUD. The selected level lives in an MMStats
 * that outlasts the loads, which lets the tests read it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "HudFixture.h"
#include "foundation/MMStats.h"

namespace fps::test {
namespace {

/// A mission scene on disk that the HUD's buttons reload, and the menu it can leave for.
class Navigation : public HudFixture {
protected:
    Navigation() {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("fps_hudnav_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["MM", "GamePlay_Env_3"]})";
        std::ofstream(dir / "scenes/MM.json") << R"({"objects": [{"name": "Menu"}]})";
        std::ofstream(dir / "scenes/GamePlay_Env_3.json") << R"({"objects": [{"name": "Mission"}]})";
        world.scenes().setContentDir(dir.string());
        stats = world.createObject("Stats")->addComponent<MMStats>();  // survives the loads
        world.scenes().loadSceneNow("GamePlay_Env_3");
        // Built after the load, so that it belongs to the mission scene and goes with the next
        // load.
        makeHud();
    }
    ~Navigation() override { std::filesystem::remove_all(dir); }

    /// Steps until the pending load has replaced the scene (the HUD goes with it).
    void finishLoad() {
        // The Ref turns empty when the HUD is destroyed, which a plain pointer would not show.
        // After this `hud` must not be used until makeHud runs again.
        Ref<UIManagerScript> old(hud);
        for (int i = 0; i < 20 && old; ++i) step(1);
        ASSERT_FALSE(old) << "the scene was not replaced";
    }

    std::filesystem::path dir;
    MMStats* stats = nullptr;
};

struct NextCase {
    int level;
    int low, high;  ///< the level index after Next lies in [low, high]
};
class NextLevel : public Navigation, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, ReloadsTheMissionOnTheNextLevelAndWrapsToARandomOneAfterTwenty) {
    auto [level, low, high] = GetParam();
    stats->selectedLevelID = level;
    hud->BtnOnNextClick();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_GE(stats->selectedLevelID, low);
    EXPECT_LE(stats->selectedLevelID, high);
    finishLoad();
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay_Env_3");
    EXPECT_NE(world.findObject("/Mission"), nullptr);
    EXPECT_GE(stats->selectedLevelID, low) << "the reloaded scene reads the advanced index";
}

// Index 18 still advances by one, to 19. From 19, the last of twenty, and from 25, beyond the end,
// the result is a draw from 0 to 19.
INSTANTIATE_TEST_SUITE_P(Hud, NextLevel,
                         ::testing::Values(NextCase{0, 1, 1}, NextCase{17, 18, 18}, NextCase{18, 19, 19},
                                           NextCase{19, 0, 19}, NextCase{25, 0, 19}));

TEST_F(Navigation, NextAfterTheLastLevelDrawsEveryLevelInTime) {
    std::set<int> seen;
    // With an even draw, 200 tries miss a given level with probability 0.95^200, about 0.000035,
    // so all twenty should turn up.
    for (int i = 0; i < 200; ++i) {
        stats->selectedLevelID = 19;
        hud->BtnOnNextClick();
        seen.insert(stats->selectedLevelID);
        finishLoad();
        makeHud();  // the reloaded mission's own HUD
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 19);
}

TEST_F(Navigation, ASecondNextWhileLoadingIsIgnored) {
    stats->selectedLevelID = 4;
    // A Ref, because the step below may already replace the scene and destroy the HUD before the
    // third press.
    Ref<UIManagerScript> h(hud);
    h->BtnOnNextClick();
    AsyncOperationRef first = h->asyncLoadLevel;
    ASSERT_TRUE(first);
    h->BtnOnNextClick();
    EXPECT_EQ(h->asyncLoadLevel, first);
    step(1);
    if (h) h->BtnOnNextClick();
    EXPECT_EQ(stats->selectedLevelID, 5) << "one level forward, not two or three";
    finishLoad();
    EXPECT_EQ(stats->selectedLevelID, 5);
}

TEST_F(Navigation, RestartReloadsTheSameLevelAndIgnoresASecondPress) {
    stats->selectedLevelID = 7;
    hud->BtnOnRestartClick();
    AsyncOperationRef first = hud->asyncLoadLevel;
    hud->BtnOnRestartClick();
    EXPECT_EQ(hud->asyncLoadLevel, first);
    EXPECT_TRUE(loading->activeSelf());
    finishLoad();
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay_Env_3");
    EXPECT_EQ(stats->selectedLevelID, 7);
}

TEST_F(Navigation, MenuButtonLoadsTheNamedSceneBehindTheLoadingScreenWithItsBar) {
    Ref<Image> barRef(bar);
    hud->BtnOnMainClick("MM");
    EXPECT_TRUE(loading->activeSelf());
    float lastFill = 0.0f;
    for (int i = 0; i < 20 && barRef; ++i) {
        // Read before the step, since the step that replaces the scene also destroys the bar.
        lastFill = barRef->fillAmount();
        step(1);
    }
    EXPECT_EQ(world.scenes().activeSceneName(), "MM");
    EXPECT_FLOAT_EQ(lastFill, 1.0f) << "full once the load reports 0.9";
}

TEST_F(Navigation, LoadsRunWhilePaused) {
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    hud->LoadSceneWithName("MM");
    finishLoad();
    EXPECT_EQ(world.scenes().activeSceneName(), "MM");
}

}  // namespace
}  // namespace fps::test
