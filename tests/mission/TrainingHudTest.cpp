// The training HUD is the mission HUD with one override: its complete screen has no NEXT.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/GameRuntime.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"
#include "support/ObjectTreeDump.h"

namespace fps::test {
namespace {

/// A template built by the real reader in a fresh headless game, as dump lines; errors fail the test.
std::vector<std::string> builtLines(const std::string& name) {
    GameRuntime game(RuntimeOptions::headlessThrowaway(7));
    EXPECT_FALSE(game.start().has_value());
    World& world = game.world();
    world.log().enableCapture(true);
    TemplateRef t = world.assets().objectTemplate(name);
    EXPECT_TRUE(t) << name;
    SceneObject* root = t ? t->build(world, nullptr) : nullptr;
    EXPECT_TRUE(root) << name;
    EXPECT_TRUE(world.log().capturedTexts(LogLevel::Error).empty())
        << ::testing::PrintToString(world.log().capturedTexts(LogLevel::Error));
    std::vector<std::string> lines;
    std::stringstream text(root ? dumpObjectTree(*root) : "");
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

TEST(TrainingHud, IsTheMissionHudWithoutTheNextButton) {
    const std::vector<std::string> hud = builtLines("mission/HUD");
    const std::vector<std::string> training = builtLines("mission/TrainingHUD");
    ASSERT_EQ(training.size(), hud.size()) << "the same objects, components and fields";
    const std::string next = "/HUD/Screens/Complete/Panel/NextBtn";
    int differing = 0;
    for (size_t i = 0; i < hud.size(); ++i) {
        if (hud[i] == training[i]) continue;
        ++differing;
        EXPECT_EQ(hud[i].rfind(next + " ", 0), 0u) << "only the next button differs, not:\n" << hud[i];
        EXPECT_EQ(training[i].rfind(next + " [inactive] ", 0), 0u) << training[i];
    }
    EXPECT_EQ(differing, 1);
}

}  // namespace
}  // namespace fps::test
