/*
 * Fires tracers in a small hand-built world by pressing the pointer and stepping frames, then
 * counts the live clones among the roots. The gun and its spawn point face different ways, so a
 * clone's rotation and its line of flight can be told apart. A second, gunless fixture drops a
 * body on a board and reads the captured log.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/SceneManager.h"
#include "props/PropsFixture.h"
#include "props/ShootScript.h"
#include "props/ShootingBillBoardScript.h"
#include "props/TracerScript.h"

namespace fps::test {
namespace {

class Tracers : public PropsFixture {
protected:
    Tracers() {
        // Gravity is off so the launch velocity stays as it was set, and the half second of life
        // is what the lifetime test measures against.
        tracer = world.scenes().addTemplateFromText("Tracer", R"({"object": {"name": "Tracer", "components": [
            {"class": "SphereCollider", "radius": 0.05},
            {"class": "RigidBody", "useGravity": false},
            {"class": "TracerScript", "despawnTime": 0.5}]}})");
        spawn = world.createObject("Muzzle");
        spawn->setPosition(Vec3(0, 1.5f, 0));
        spawn->setEulerAngles(Vec3(0, 45, 0));
        // Created inactive so that the template, spawn point and speed are all in place before
        // setActive brings the gun to life.
        gun = dormant<ShootScript>("Gun", gunObj);
        gunObj->setEulerAngles(Vec3(0, 90, 0));  // local right is world -Z
        gun->tracer = tracer;
        gun->tracerSpawnPoint.reset(spawn);
        gun->tracerSpeed = 40.0f;
        gunObj->setActive(true);
    }
    // Destroyed objects are skipped, since a root may still be listed after it is marked. The
    // template itself is not a root and is never counted.
    std::vector<SceneObject*> byName(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* r : world.roots())
            if (r->name() == name && !r->destroyed()) out.push_back(r);
        return out;
    }
    TemplateRef tracer;
    SceneObject* spawn = nullptr;
    SceneObject* gunObj = nullptr;
    ShootScript* gun = nullptr;
};

TEST_F(Tracers, ATapLaunchesOneCloneFromTheSpawnPointAlongTheGunsRight) {
    step(3);
    EXPECT_TRUE(byName("Tracer").empty()) << "no tap, no tracer";
    input->setPointer(true);
    step();
    // Three frames with the button down must still give one clone: only the press fires.
    step(2);  // holding the button fires no more
    auto shots = byName("Tracer");
    ASSERT_EQ(shots.size(), 1u);
    SceneObject* shot = shots[0];
    EXPECT_NEAR(shot->eulerAngles().y, 45.0f, 1e-3f) << "it takes the spawn point's rotation";
    Vec3 v = shot->getComponent<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, -40.0f, 1e-3f);
    // At 40 m/s a frame covers 0.67 m, so even two frames of flight pass the 1 m mark.
    EXPECT_LT(shot->position().z, -1.0f) << "it flew from the spawn point";
    // A frame with the button up has to come between, or the next press would count as the same
    // hold.
    input->setPointer(false);
    step();
    input->setPointer(true);
    step();
    EXPECT_EQ(byName("Tracer").size(), 2u) << "a second tap, a second tracer";
}

TEST_F(Tracers, AFiredTracerGoesAfterItsLifetimeInGameTime) {
    input->setPointer(true);
    step();
    ASSERT_EQ(byName("Tracer").size(), 1u);
    world.time().timeScale = 0.0f;
    // Four times the lifetime passes with time stopped. The pointer stays down throughout, which
    // adds no shots.
    stepSeconds(2.0);
    EXPECT_EQ(byName("Tracer").size(), 1u) << "stopped time keeps it";
    world.time().timeScale = 1.0f;
    // 0.4 s is still inside the 0.5 s lifetime; the next 0.2 s takes the total to 0.6 and past it.
    stepSeconds(0.4);
    EXPECT_EQ(byName("Tracer").size(), 1u);
    stepSeconds(0.2);
    EXPECT_TRUE(byName("Tracer").empty());
}

TEST_F(Tracers, AGunWithoutItsTracerOrSpawnPointWarnsOnceAndFiresNothing) {
    gun->tracer.reset();
    // Three separate taps, so a warning given per shot would be counted three times below.
    for (int i = 0; i < 3; ++i) {
        input->setPointer(true);
        step();
        input->setPointer(false);
        step();
    }
    EXPECT_TRUE(byName("Tracer").empty());
    EXPECT_EQ(world.log().capturedTexts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(loggedContaining("no tracer template"));
}

class Billboard : public PropsFixture {};

TEST_F(Billboard, NamesWhatStrikesIt) {
    SceneObject* board = world.createObject("Board");
    // The box is 1 m thick, so its top face lies at y = 0. The rock's underside starts at 0.75 and
    // lands in roughly 0.4 s, leaving time at rest in which a repeated line would show.
    board->setPosition(Vec3(0, -0.5f, 0));
    board->addComponent<BoxCollider>()->setSize(Vec3(10, 1, 10));
    board->addComponent<ShootingBillBoardScript>();
    SceneObject* rock = world.createObject("Rock");
    rock->setPosition(Vec3(0, 1, 0));
    rock->addComponent<SphereCollider>()->setRadius(0.25f);
    rock->addComponent<RigidBody>();
    stepSeconds(1.0);
    EXPECT_TRUE(logged("Rock"));
    EXPECT_EQ(world.log().captured().size(), 1u) << "one collision, one line";
}

}  // namespace
}  // namespace fps::test
