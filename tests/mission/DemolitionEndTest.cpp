#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/view/Shape.h"
#include "kits/shatter/MeshShatter.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "mission/GameManagerScript.h"
#include "mission/HudFixture.h"
#include "mission/ObjToExplodeScript.h"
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
    /// A demolition target (tagged as the end looks for it) standing at `at`.
    SceneObject* makeTarget(const Vec3& at) {
        SceneObject* t = world.createObject("Target");
        t->setTag("LevelHandler");
        t->setPosition(at);
        t->addComponent<Shape>();
        t->addComponent<BoxCollider>()->setSize(Vec3(2, 2, 2));
        t->addComponent<ObjToExplodeScript>();
        return t;
    }
    bool broken(const SceneObject* t) { return MeshShatter::of(world).shattered(*t); }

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
    // Cleared before the tap, since the message goes out when the bomb is set.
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

TEST_F(Demolition, TheBangBreaksTheTargetAtOnceAndTheReloadBreaksNothingMore) {
    SceneObject* target = makeTarget(Vec3(0, 1, 2));
    pressFire();
    EXPECT_FALSE(broken(target)) << "setting the charge breaks nothing";
    bomb->Detonate();  // no frame in between
    EXPECT_TRUE(broken(target));
    EXPECT_FALSE(target->getComponent<Shape>()->enabled());
    const int fragments = MeshShatter::of(world).liveFragments();
    EXPECT_GT(fragments, 0);
    // The reload ends the level and runs the target's hook again: no second burst of fragments.
    stepSeconds(2.1);
    ASSERT_TRUE(bomb->firstReloadDone());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(MeshShatter::of(world).liveFragments(), fragments);
}

struct BangCase {
    const char* what;
    const char* message;
    Vec3 target;
    bool breaks;
};

class DemolitionBang : public Demolition, public ::testing::WithParamInterface<BangCase> {};

TEST_P(DemolitionBang, OnlyTheBangThatEndsTheLevelBreaksTheTarget) {
    const BangCase& c = GetParam();
    bomb->throwMessage = c.message;
    SceneObject* target = makeTarget(c.target);
    pressFire();
    bomb->Detonate();
    EXPECT_EQ(broken(target), c.breaks);
}

// The end takes no account of where the charge went off, so neither does the target.
INSTANTIATE_TEST_SUITE_P(Table, DemolitionBang, ::testing::Values(
    BangCase{"NextToIt", "Get away from the bomb!", Vec3(0, 1, 2), true},
    BangCase{"FarBeyondTheBlast", "Get away from the bomb!", Vec3(0, 1, 60), true},
    BangCase{"WithoutAMessage", "", Vec3(0, 1, 2), false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Demolition, ABangAfterTheLevelsEndLeavesANewTargetStanding) {
    SceneObject* first = makeTarget(Vec3(0, 1, 2));
    pressFire();
    bomb->Detonate();
    stepSeconds(2.1);
    ASSERT_TRUE(broken(first));
    first->setTag("Untagged");
    SceneObject* second = makeTarget(Vec3(0, 1, 4));
    bomb->Fire();
    ASSERT_TRUE(bomb->isArmed());
    bomb->Detonate();
    EXPECT_FALSE(broken(second));
}

}  // namespace
}  // namespace fps::test
