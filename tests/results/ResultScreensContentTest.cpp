// The result screens as the game's HUD templates build them: each handler sits on its screen, its
// references reach the panel's widgets, its coin label reads as a number, and the reward table has
// a kind and an icon for every entry.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameRuntime.h"
#include "mission/UIManagerScript.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"
#include "results/MissionCompleteHandlerScript.h"
#include "results/MissionFailedHandlerScript.h"

namespace fps::test {
namespace {

// Upper bound for the reward table: its level indices must lie in 0..19.
constexpr int kLevelsPerFront = 20;

// Runs each check against both HUD templates, building the HUD anew in a fresh runtime per test.
class ResultScreensContent : public ::testing::TestWithParam<const char*> {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can use `hud` and
    // the first three screens without checking them again. Capturing begins after the start, which
    // limits the error check at the end to what building the template logs.
    void SetUp() override {
        ASSERT_FALSE(game.start().has_value());
        world().log().enableCapture(true);
        TemplateRef t = world().assets().objectTemplate(GetParam());
        ASSERT_TRUE(t) << GetParam();
        hudRoot = t->build(world(), nullptr);
        ASSERT_TRUE(hudRoot);
        hud = hudRoot->getComponent<UIManagerScript>();
        ASSERT_TRUE(hud);
        ASSERT_GE(hud->Screens.size(), 3u);
        EXPECT_TRUE(world().log().capturedTexts(LogLevel::Error).empty())
            << ::testing::PrintToString(world().log().capturedTexts(LogLevel::Error));
    }
    World& world() { return game.world(); }
    /// The object a reference names, as a path below the screen.
    static std::string below(const SceneObject& screen, const Component* c) {
        // A missing reference becomes a readable mismatch instead of a crash.
        if (!c) return "(null)";
        std::string path;
        // Climbs from the component's object and puts each name in front: "/Icon", "/Reward/Icon",
        // "/Panel/Reward/Icon". An object outside the screen never meets `screen`, so the climb
        // ends at the root and the longer path fails the comparison.
        for (const SceneObject* o = &c->gameObject(); o && o != &screen; o = o->parent()) path = "/" + o->name() + path;
        return path;
    }

    GameRuntime game{RuntimeOptions::headlessThrowaway(7)};
    // Both pointers are borrowed from the world inside `game` and are not deleted here.
    SceneObject* hudRoot = nullptr;
    UIManagerScript* hud = nullptr;
};

TEST_P(ResultScreensContent, CompleteHandlerIsWiredToItsPanel) {
    SceneObject& screen = *hud->Screens[1];
    auto* c = screen.getComponent<MissionCompleteHandlerScript>();
    ASSERT_TRUE(c) << "the handler sits on Screens[1] itself";
    EXPECT_EQ(below(screen, c->achievedCoinsTM.get()), "/Panel/Coins");
    EXPECT_EQ(below(screen, c->TimeTag.get()), "/Panel/Time");
    EXPECT_EQ(below(screen, c->totalKillTM.get()), "/Panel/Kills");
    EXPECT_EQ(below(screen, c->headshotTM.get()), "/Panel/Headshots");
    EXPECT_EQ(below(screen, c->rewardeditemText.get()), "/Panel/Reward/Text");
    EXPECT_EQ(below(screen, c->iconImage.get()), "/Panel/Reward/Icon");
    // The button and the popup are referenced as objects, not components, so they are compared by
    // identity with what `find` returns.
    ASSERT_TRUE(c->btnNext);
    EXPECT_EQ(c->btnNext.get(), screen.find("Panel/NextBtn"));
    ASSERT_TRUE(c->RewardedScreen);
    EXPECT_EQ(c->RewardedScreen.get(), screen.find("Panel/Reward"));
    EXPECT_FALSE(c->RewardedScreen->activeSelf()) << "the popup waits for a reward";
    EXPECT_EQ(c->achievedCoinsTM->text, "0") << "the count starts from a number";
    EXPECT_EQ(c->killMultiplier, 400);
    EXPECT_EQ(c->headshotMultiplier, 600);

    EXPECT_GE(c->rewardedLevelCount.size(), 2u);
    // Every level in the table needs a kind at the same position; spare kinds at the end do no
    // harm.
    EXPECT_GE(c->rewardType.size(), c->rewardedLevelCount.size());
    for (size_t i = 0; i < c->rewardedLevelCount.size(); ++i) {
        EXPECT_GE(c->rewardedLevelCount[i], 0) << i;
        EXPECT_LT(c->rewardedLevelCount[i], kLevelsPerFront) << i;
        // A failed EXPECT does not stop the test, so this guard keeps the loop inside a list that
        // proved too short.
        if (i < c->rewardType.size()) {
            EXPECT_TRUE(c->rewardType[i] == 0 || c->rewardType[i] == 1) << i;
        }
    }
    // Must be fatal, because the loop below indexes both entries. Their order follows the reward
    // kinds: 0 is the grenade, 1 the health kit.
    ASSERT_GE(c->icons.size(), 2u);
    const char* names[] = {"hud_grenade", "hud_health_kit"};
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(c->icons[i]) << i;
        EXPECT_EQ(c->icons[i]->name, names[i]);
    }
}

// The failed screen has the same coin, time, kill and headshot widgets at the same paths, and the
// same multipliers of 400 and 600, so both outcomes pay alike.
TEST_P(ResultScreensContent, FailedHandlerIsWiredToItsPanel) {
    SceneObject& screen = *hud->Screens[2];
    auto* f = screen.getComponent<MissionFailedHandlerScript>();
    ASSERT_TRUE(f) << "the handler sits on Screens[2] itself";
    EXPECT_EQ(below(screen, f->achievedCoinsTM.get()), "/Panel/Coins");
    EXPECT_EQ(below(screen, f->timerTag.get()), "/Panel/Time");
    EXPECT_EQ(below(screen, f->totalKillTM.get()), "/Panel/Kills");
    EXPECT_EQ(below(screen, f->headshotTM.get()), "/Panel/Headshots");
    EXPECT_EQ(f->achievedCoinsTM->text, "0");
    EXPECT_EQ(f->killMultiplier, 400);
    EXPECT_EQ(f->headshotMultiplier, 600);
}

// Test names may not contain a slash, so the eight characters of "mission/" are cut off, leaving
// "HUD" and "TrainingHUD".
INSTANTIATE_TEST_SUITE_P(Results, ResultScreensContent, ::testing::Values("mission/HUD", "mission/TrainingHUD"),
                         [](const auto& info) { return std::string(info.param).substr(8); });

// Starts its own runtime, since a plain TEST does not use the fixture above. It loads the icons by
// name, independently of any HUD template, and checks their size.
TEST(ResultScreensContent, RewardIconsAreDrawn) {
    GameRuntime game(RuntimeOptions::headlessThrowaway(7));
    ASSERT_FALSE(game.start().has_value());
    for (const char* name : {"hud_grenade", "hud_health_kit"}) {
        SpriteRef s = game.world().assets().sprite(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->width, 64) << name;
        EXPECT_EQ(s->height, 64) << name;
    }
}

}  // namespace
}  // namespace fps::test
