// Every controls screen the game places (the hub's settings, the pause screen of a mission) has a
// row for every action a player can bind: a caption saying the action's name, and a key button
// that waits for a key for that very action. The screen itself passes over a missing row, so a new
// action without its row would only show as a key nobody can change.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menu/ControlsScreen.h"
#include "platform/InputBindings.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps::test {
namespace {

struct ControlsIn {
    GameRuntime runtime{RuntimeOptions::headlessThrowaway(7)};
    bool loaded = false;
    explicit ControlsIn(const std::string& scene) {
        if (runtime.start().has_value()) return;
        SceneManager& scenes = runtime.world().scenes();
        const std::string& boot = scenes.buildOrder().front();
        loaded = (scene == boot || scenes.loadSceneNow(boot)) && scenes.loadSceneNow(scene);
    }
    World& world() { return runtime.world(); }
    std::vector<ControlsScreen*> screens() {
        std::vector<ControlsScreen*> out;
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            for (ControlsScreen* c : o->getComponents<ControlsScreen>()) out.push_back(c);
            for (SceneObject* c : o->children()) walk(c);
        };
        for (SceneObject* r : world().roots()) walk(r);
        return out;
    }
};

class ControlsRows : public ::testing::TestWithParam<const char*> {};

TEST_P(ControlsRows, EveryActionHasARowThatRebindsIt) {
    ControlsIn game(GetParam());
    ASSERT_TRUE(game.loaded) << GetParam();
    auto* bindings = game.world().service<InputBindings>();
    ASSERT_NE(bindings, nullptr);
    std::vector<ControlsScreen*> screens = game.screens();
    ASSERT_FALSE(screens.empty()) << GetParam() << " places no controls screen";
    for (ControlsScreen* screen : screens) {
        SceneObject& root = screen->gameObject();
        const std::string where = std::string(GetParam()) + " " + root.path();
        SceneObject* rows = root.find("Panel/Rows");
        ASSERT_NE(rows, nullptr) << where << " has no Panel/Rows";
        for (const InputAction& a : InputBindings::actions()) {
            SCOPED_TRACE(where + " action " + a.name);
            SceneObject* row = rows->find(a.name);
            ASSERT_NE(row, nullptr) << "no row";
            SceneObject* caption = row->find("Caption");
            ASSERT_TRUE(caption && caption->getComponent<Label>()) << "no caption";
            // The conflict notes name actions by the same text, so the two must agree.
            EXPECT_EQ(caption->getComponent<Label>()->text, a.label);
            EXPECT_TRUE(row->find("Key/Text") && row->find("Key/Text")->getComponent<Label>()) << "no key text";
            EXPECT_TRUE(row->find("Note") && row->find("Note")->getComponent<Label>()) << "no conflict note";
            SceneObject* key = row->find("Key");
            ASSERT_TRUE(key && key->getComponent<Button>()) << "no key button";
            bindings->cancelCapture();
            key->getComponent<Button>()->click();
            EXPECT_EQ(bindings->capturing(), a.name) << "the key button rebinds another action";
        }
        bindings->cancelCapture();
        std::set<std::string> rowsSeen;
        for (SceneObject* row : rows->children()) {
            EXPECT_NE(InputBindings::action(row->name()), nullptr) << where << " has a row for no action: " << row->name();
            EXPECT_TRUE(rowsSeen.insert(row->name()).second) << where << " has two rows " << row->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ControlsRows, ::testing::Values("MM", "GamePlay_Env_1"));

}  // namespace
}  // namespace fps::test
