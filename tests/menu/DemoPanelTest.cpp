/*
 * Checks the panel script that acts purely on being shown and hidden: activation disables what
 * lies behind it and halts the soldier, deactivation undoes this.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/DemoFixture.h"
#include "menu/ToEnableOrDisableInteractionScript.h"

namespace fps::test {
namespace {

class DemoPanel : public DemoFixture {};

TEST_F(DemoPanel, AnOpenPanelHaltsTheSoldierAndClosingItWalksHimAtSevenWhateverHeHad) {
    SceneObject* behind = world.createObject("Behind");
    auto* button = world.createObject("Play")->addComponent<Button>();
    auto* flag = world.createObject("Flag")->addComponent<Image>();
    auto* blank = world.createObject("Blank")->addComponent<Image>();
    SceneObject* panel = world.createObject("Panel");
    // Off while its lists are filled, because switching it on is the action under test.
    panel->setActive(false);
    auto* p = panel->addComponent<ToEnableOrDisableInteractionScript>();
    // The empty reference shows that unfilled list entries are passed over on both opening and
    // closing.
    p->objToDisable = {Ref<SceneObject>(behind), Ref<SceneObject>()};
    p->btnToDisable = {Ref<Button>(button)};
    SpriteRef sprite = std::make_shared<Sprite>();
    p->flagImages = {Ref<Image>(flag), Ref<Image>(blank)};
    // Images and sprites are paired by index. With two images and one sprite, the second image has
    // no partner and must stay untouched.
    p->flagsSprites = {sprite};
    p->agent.reset(agent);
    // Differs from 7, so the final check proves a fixed speed is written and the earlier one is
    // not restored.
    agent->speed = 3.0f;
    panel->setActive(true);
    EXPECT_FALSE(behind->activeSelf());
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(flag->overrideSprite, sprite);
    EXPECT_EQ(blank->overrideSprite, nullptr) << "an image without its flag keeps what it shows";
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    panel->setActive(false);
    EXPECT_TRUE(behind->activeSelf());
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(agent->speed, 7.0f);
}

}  // namespace
}  // namespace fps::test
