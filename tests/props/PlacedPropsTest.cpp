// The props where the shipped scenes place them: each on its object with its references set, and
// each doing its job there (the store's stand turns while browsing and test fire still work, the
// tracer lane's tracer reaches its board).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/physics/RigidBody.h"
#include "engine/view/Light.h"
#include "platform/SceneManager.h"
#include "platform/TouchInput.h"
#include "props/RotateCamera.h"
#include "props/ShootScript.h"
#include "props/ShootingBillBoardScript.h"
#include "props/TracerScript.h"
#include "props/follow_player.h"
#include "props/weaponRotate.h"
#include "weapons/WeaponSelectionHandler.h"

namespace fps::test {
namespace {

// Each test gets its own headless runtime, loads one scene and moves time on frame by frame with
// step, so nothing advances between calls.
class ShippedScene : public ::testing::Test {
protected:
    // An empty result from start means success. EXPECT is used because a constructor cannot hold a
    // fatal assertion. Capture begins only after the start, so start-up lines are not in the log
    // that tests read.
    ShippedScene() : runtime(RuntimeOptions::headlessThrowaway(7)) {
        EXPECT_FALSE(runtime.start().has_value());
        world().log().enableCapture(true);
    }
    World& world() { return runtime.world(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the tests still
    // check each object they look up afterwards.
    void load(const std::string& scene) { ASSERT_TRUE(world().scenes().loadSceneNow(scene)) << scene; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(1.0 / 60.0);
    }
    // Returns null, with a failure recorded, when the path is not found; callers need their own
    // ASSERT before they dereference the result.
    SceneObject* at(const std::string& path) {
        SceneObject* o = world().findObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    GameRuntime runtime;
};

// Carries local X through both rotations and compares the headings in the XZ plane. A positive
// turn about +Y moves X towards -Z, so the order is from minus to: identity to a 15 degree yaw
// gives 0 - (-15) = 15. The headings are subtracted without wrapping, so keep measured turns small
// and clear of the ±180 seam.
float yawAboutWorldUp(const Quat& from, const Quat& to) {
    Vec3 a = from * Vec3(1, 0, 0), b = to * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(a.z, a.x) - std::atan2(b.z, b.x));
}

// ---- the store's turntable ------------------------------------------------------------------

constexpr const char* kStand = "/Canvas/Store/Showcase/Models";

TEST_F(ShippedScene, TheStoreTurntableTurnsTheStandThatHoldsEveryModel) {
    load("WeaponSelection");
    step();
    SceneObject* stand = at(kStand);
    ASSERT_NE(stand, nullptr);
    weaponRotate* table = stand->getComponent<weaponRotate>();
    ASSERT_NE(table, nullptr);
    // The pivot is the stand itself, so its offset from the pivot is zero and turning must leave
    // its position alone; the centre check at the end relies on this.
    EXPECT_EQ(table->vehicleRoot.get(), stand) << "the stand turns about its own centre";
    auto* shop = world().findLive<WeaponSelectionHandler>();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->weaponModels.empty());
    // Only direct children pass: a model nested deeper would turn as well but fail here.
    for (const Ref<SceneObject>& m : shop->weaponModels) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->parent(), stand) << m->path() << ": a model off the stand would not turn with it";
    }
    Vec3 centre = stand->position();
    Quat before = stand->rotation();
    // At the settled rate 120 frames make 120 × 0.1 = 12 degrees, the upper bound. A rate that
    // climbs to 0.1 from below ends short of that, and the lower bound of 2 rules out a stand that
    // barely moves.
    step(120);
    // Idle drift: 0.1 degree a frame once the rate has settled, about world up, in place.
    float turned = std::abs(yawAboutWorldUp(before, stand->rotation()));
    EXPECT_GT(turned, 2.0f);
    EXPECT_LT(turned, 12.0f);
    EXPECT_LT(glm::length(stand->position() - centre), 1e-4f);
}

TEST_F(ShippedScene, BrowsingAndTestFireWorkOnTheTurningStand) {
    load("WeaponSelection");
    step(30);
    SceneObject* stand = at(kStand);
    ASSERT_NE(stand, nullptr);
    auto* shop = world().findLive<WeaponSelectionHandler>();
    ASSERT_NE(shop, nullptr);
    ASSERT_GE(shop->weaponModels.size(), 2u);
    SceneObject* first = shop->weaponModels[0].get();
    SceneObject* second = shop->weaponModels[1].get();
    // Taken before any click, so that a turn written to the model rather than to its stand shows
    // up as a changed local pose.
    Quat authored = second->localRotation();

    shop->OnBtnNextClick();
    step(30);
    EXPECT_EQ(shop->selectedWeaponID, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // The turn is the stand's: the model shown keeps its own pose on it.
    EXPECT_LT(glm::length(Vec4(second->localRotation().x - authored.x, second->localRotation().y - authored.y,
                               second->localRotation().z - authored.z, second->localRotation().w - authored.w)),
              1e-5f);

    // The fire test must act on the model now shown, so the clip is read from the second one, and
    // it has to be playing at once, before another frame runs.
    shop->WeaponFireTesterClick();
    ClipAnimation* clip = second->getComponent<ClipAnimation>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaying());
    Quat standBefore = stand->rotation();
    // Forty frames are two thirds of a second: the clip has to finish within them, while the stand
    // at its settled rate covers about 4 degrees, well over the 1 asked for below.
    step(40);
    EXPECT_FALSE(clip->isPlaying());
    // Compared with zero rather than with a saved position, so this also needs the model to sit at
    // the stand's origin.
    EXPECT_LT(glm::length(second->localPosition()), 1e-4f) << "the recoil settles where it started";
    EXPECT_GT(std::abs(yawAboutWorldUp(standBefore, stand->rotation())), 1.0f) << "the stand turns on";

    // Back undoes the one Next: the index returns from 1 to 0 and the two models swap their active
    // flags.
    shop->OnBtnBackClick();
    step();
    EXPECT_EQ(shop->selectedWeaponID, 0);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(ShippedScene, TheHubsWeaponScreenCarriesTheSameTurntable) {
    load("MM");
    step();
    std::vector<SceneObject*> stands;
    // A std::function, because the lambda has to call itself by name. It visits every object below
    // the roots and collects each turntable, so a second one anywhere in the scene fails the
    // count.
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        if (o->getComponent<weaponRotate>()) stands.push_back(o);
        for (SceneObject* c : o->children()) walk(c);
    };
    for (SceneObject* r : world().roots()) walk(r);
    ASSERT_EQ(stands.size(), 1u);
    EXPECT_EQ(stands[0]->name(), "Models");
    EXPECT_EQ(stands[0]->getComponent<weaponRotate>()->vehicleRoot.get(), stands[0]);
}


// ---- the training range: tracer lane and wall camera ----------------------------------------

TEST_F(ShippedScene, TheTracerLaneFiresATracerThatStrikesItsBoardAndExpires) {
    load("WarhouseEnvironment");
    step();
    SceneObject* gun = at("/TracerLane/GunStand");
    SceneObject* board = at("/TracerLane/HitBoard");
    ASSERT_TRUE(gun && board);
    ShootScript* shooter = gun->getComponent<ShootScript>();
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->tracerSpawnPoint.get(), at("/TracerLane/GunStand/Muzzle"));
    ASSERT_NE(shooter->tracer, nullptr);
    EXPECT_GT(shooter->tracerSpeed, 0.0f);
    EXPECT_NE(board->getComponent<ShootingBillBoardScript>(), nullptr);

    TouchInput* input = world().service<TouchInput>();
    ASSERT_NE(input, nullptr);
    // Cleared before the shot, so a match on the tracer's name later can only come from lines
    // logged after this point.
    world().log().clearCaptured();
    // The pointer is down for exactly one frame, which makes a single tap.
    input->setPointer(true);
    step();
    input->setPointer(false);
    SceneObject* tracer = nullptr;
    // The clone is looked for among the roots because it is launched without a parent.
    for (SceneObject* r : world().roots())
        if (r->getComponent<TracerScript>()) tracer = r;
    ASSERT_NE(tracer, nullptr) << "a tap fires one tracer";
    RigidBody* body = tracer->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    Vec3 toBoard = board->position() - gun->position();
    // The height difference is dropped from the board's direction but not from the velocity, so
    // the shot must fly level as well as towards the board. A dot product above 0.99 allows about
    // 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(body->velocity()), glm::normalize(Vec3(toBoard.x, 0, toBoard.z))), 0.99f);

    // Half a second is the time allowed for the flight and the strike.
    step(30);
    EXPECT_TRUE(world().log().has(tracer->name())) << "the board logs what strikes it";
    // Together with the 30 frames above this makes two seconds after the shot, by which time no
    // root may carry a TracerScript.
    step(90);
    for (SceneObject* r : world().roots()) EXPECT_EQ(r->getComponent<TracerScript>(), nullptr) << "expired";
}

TEST_F(ShippedScene, TheWallCameraPansWithTheLookStick) {
    load("WarhouseEnvironment");
    step();
    SceneObject* cam = at("/WallCamera");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->getComponent<RotateCamera>(), nullptr);
    Quat before = cam->rotation();
    world().service<TouchInput>()->setAxis("Mouse X", 1.0f);
    // The axis keeps its value between frames, so one set call turns the camera for the whole
    // second; it is put back to zero afterwards. Each frame adds a quarter of a degree, so the
    // tolerance of 1 degree is worth four frames.
    step(60);
    world().service<TouchInput>()->setAxis("Mouse X", 0.0f);
    // 15 degrees a second per unit of stick, against the stick.
    EXPECT_NEAR(yawAboutWorldUp(before, cam->rotation()), -15.0f, 1.0f);
}

}  // namespace
}  // namespace fps::test
