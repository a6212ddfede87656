/*
 * Checks the widgets together with scene loading and scenario scripts. One menu scene in JSON,
 * kMenu, holds good, locked and broken widgets whose bindings lead to a single probe on the Menu
 * object. The tests load it, then click a widget directly or run script commands, and read the
 * outcome from the probe's calls, the log and the runner's output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "UiFixture.h"
#include "app/ScenarioScript.h"
#include "engine/ui/UiLayout.h"

namespace fps::test {
namespace {

class SceneBindingTest : public UiFixture {};

// The tests count on details of this scene. The Broken button has the only two bad bindings,
// Locked is the only widget that refuses a click, and the limit of 4 on Name shortens what is
// typed there.
constexpr const char* kMenu = R"json({ "objects": [
  { "name": "Canvas", "components": [ { "class": "Canvas", "sortOrder": 1 } ], "children": [
    { "name": "Menu", "components": [ { "class": "UiProbe", "label": "menu" } ], "children": [
      { "name": "Play", "components": [
          { "class": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [240, 64] },
          { "class": "Image", "sprite": "btn_normal" },
          { "class": "Button", "onClick": ["/Canvas/Menu:UiProbe.Hit", "/Canvas/Menu:UiProbe.TakeInt(0)"] } ] },
      { "name": "Locked", "components": [
          { "class": "Button", "interactable": false, "onClick": ["..:UiProbe.Hit"] } ] },
      { "name": "Broken", "components": [
          { "class": "Button", "onClick": ["/Canvas/Menu:UiProbe.Hit", "/Canvas/Menu:UiProbe.Fly", "nonsense"] } ] },
      { "name": "Volume", "components": [
          { "class": "Slider", "value": 0.6, "onValueChanged": ["/Canvas/Menu:UiProbe.TakeFloat"] } ] },
      { "name": "Name", "components": [
          { "class": "InputField", "characterLimit": 4, "onEndEdit": ["/Canvas/Menu:UiProbe.TakeText"] } ] },
      { "name": "Coins", "components": [ { "class": "Label", "text": "<b>1200</b>" } ] } ] } ] } ] })json";

TEST_F(SceneBindingTest, ASceneWithBindingsLoadsAndAClickCallsTheOperation) {
    ASSERT_TRUE(loadScene(kMenu, "Menu"));
    auto* play = world.findObject("/Canvas/Menu/Play")->getComponent<Button>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->onClick.size(), 2u);
    std::string why;
    ASSERT_TRUE(play->scriptClick(why)) << why;
    EXPECT_EQ(calls(), (std::vector<std::string>{"menu.Hit()", "menu.TakeInt(0)"}));
    ScreenRect r = UiLayout::screenRect(play->gameObject(), 1280, 720);
    // The anchor is the middle of the bottom edge: x is 1280 * 0.5 less half the width, 640 - 120
    // = 520. y counts from the top, so the button's upper edge is at 720 - 64 = 656.
    EXPECT_EQ(r, (ScreenRect{520, 656, 240, 64}));
}

TEST_F(SceneBindingTest, BadBindingsInTheFileAreReportedAtLoadWithTheWidgetsPath) {
    ASSERT_TRUE(loadScene(kMenu, "Menu"));
    // The number in brackets is the position in the file's list, so the entries keep 1 and 2
    // although neither is stored.
    EXPECT_TRUE(loggedContaining("/Canvas/Menu/Broken:Button.onClick[1]: '/Canvas/Menu:UiProbe.Fly': UiProbe has no operation 'Fly'"));
    EXPECT_TRUE(loggedContaining("/Canvas/Menu/Broken:Button.onClick[2]: 'nonsense'"));
    // Exactly two errors also means that the rest of the scene loaded without a complaint.
    EXPECT_EQ(errorCount(), 2);
    auto* broken = world.findObject("/Canvas/Menu/Broken")->getComponent<Button>();
    broken->click();
    EXPECT_EQ(calls(), std::vector<std::string>{"menu.Hit()"}) << "the good binding still works";
}

TEST_F(SceneBindingTest, ScenarioCommandsDriveTheWidgetsAsAPlayerWould) {
    ASSERT_TRUE(loadScene(kMenu, "Menu"));
    ScenarioScript script;
    std::string error;
    // The expect lines name only the object and a field: interactable belongs to the Button and
    // sprite to the Image on the same object. The click on Locked is meant to fail.
    ASSERT_TRUE(script.parse(R"(
click /Canvas/Menu/Play
expect /Canvas/Menu/Play.interactable == true
click /Canvas/Menu/Locked
slide /Canvas/Menu/Volume 0.25
expect /Canvas/Menu/Volume.value ~= 0.25
type /Canvas/Menu/Name "Robert"
expect /Canvas/Menu/Name.text == "Robe"
expect /Canvas/Menu/Play.sprite == "btn_normal"
expect /Canvas/Menu/Coins.text == "<b>1200</b>"
)",
                             error))
        << error;
    std::ostringstream out;
    ScenarioRunner runner(world, out, kDt);
    int status = runner.run(script, [] {});
    // The one refused click makes the status 1 but does not end the run, since the slide and the
    // typing after it still show up in the calls below.
    EXPECT_EQ(status, 1) << out.str();
    EXPECT_EQ(runner.failed(), 1) << out.str();
    EXPECT_NE(out.str().find("click /Canvas/Menu/Locked: /Canvas/Menu/Locked:Button is not interactable"), std::string::npos)
        << out.str();
    // Locked is bound to Hit as well, so a single Hit shows that its click did nothing. "Robert"
    // arrives as "Robe" because of the limit.
    EXPECT_EQ(calls(), (std::vector<std::string>{"menu.Hit()", "menu.TakeInt(0)", "menu.TakeFloat(0.25)", "menu.TakeText(Robe)"}));
}

}  // namespace
}  // namespace fps::test
