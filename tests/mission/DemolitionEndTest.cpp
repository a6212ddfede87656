#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "mission/GameManagerScript.h"
#include "mission/HudFixture.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

/// The HUD, a floor, a player with the bomb looking down at the floor a little ahead, a director.
class Demolition : public HudFixture {
protected:
    Demolition() {
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        world.addService(std::make_unique<PhysicsWorld>(world));
        SceneObject* floor = world.createObject("Floor");
        floor->setPosition(Vec3(0, -0.5f, 0));
        floor->addComponent<BoxCollider>()->setSize(Vec3(40, 1, 40));
        makeHud([this](UIManagerScript& ui) {
            fireBtn = world.createObject("Fire", hudRoot);
            ui.btnFire = fireBtn;
        });
        // The bomb's rig stands apart from the director's player, so the player can die alone.
        player = world.createObject("Player");
        SceneObject* rig = world.createObject("Rig");
        SceneObject* camera = world.createObject("Camera", rig);
        camera->setLocalPosition(Vec3(0, 1.75f, 0));
        camera->setLocalEulerAngles(Vec3(60, 0, 0));
        bomb = world.createObject("Bomb", camera)->addComponent<RemoteBomb>();
        bomb->aimFrom = camera;
        bomb->reloadTime = 2.0f;
        bomb->throwMessage = "Get away from the bomb!";
        SceneObject* d = world.createObject("Director");
        d->setActive(false);
        director = d->addComponent<GameManagerScript>();
        director->player = player;
        d->setActive(true);
        step();
    }
    void pressFire() {
        input->tap("Fire");
        step();
    }

    TouchInput* input = nullptr;
    SceneObject* fireBtn = nullptr;
    SceneObject* player = nullptr;
    RemoteBomb* bomb = nullptr;
    GameManagerScript* director = nullptr;
};

TEST_F(Demolition, SettingTheBombHidesFireAndShowsItsMessage) {
    pressFire();
    EXPECT_TRUE(logged("Set Bomb"));
    EXPECT_FALSE(fireBtn->activeSelf());
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popupText->text, "Get away from the bomb!");
}

TEST_F(Demolition, ABombWithoutAMessageLeavesTheHudAlone) {
    bomb->throwMessage.clear();
    pressFire();
    EXPECT_TRUE(fireBtn->activeSelf());
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(Demolition, TheFirstReloadAfterTheBangEndsTheLevelEightSecondsLater) {
    pressFire();
    // The hidden fire button takes the input away: the charge goes off by its own call (its timer).
    bomb->Detonate();
    step();
    stepSeconds(2.1);
    EXPECT_FALSE(controls->activeSelf());
    world.time().timeScale = UIManagerScript::kPausedTimeScale;  // the screen waits in real time
    stepSeconds(7.8);
    EXPECT_FALSE(shown(UIManagerScript::kCompleteScreen));
    stepSeconds(0.3);
    EXPECT_TRUE(shown(UIManagerScript::kCompleteScreen));
}

TEST_F(Demolition, NoCompleteScreenOnceThePlayerIsDead) {
    pressFire();
    bomb->Detonate();
    step();
    world.destroy(player);
    stepSeconds(12);
    EXPECT_TRUE(bomb->firstReloadDone());
    EXPECT_FALSE(shown(UIManagerScript::kCompleteScreen));
    EXPECT_TRUE(controls->activeSelf());
}

}  // namespace
}  // namespace fps::test
