/*
 * Sets up a world in which a player can stand, move, be hurt and be heard. The constructor adds
 * the physics and input services and a floor. makePlayer then builds the player on an inactive
 * object, wires its references, lets the caller change them and switches it on. Tests that need
 * ground contact call settle() next, then set input, step the world and read the result through
 * the pointers below, which are null until makePlayer has run.
 */
#pragma once
// A first-person player on a floor: capsule mover, controller, camera, the two sound channels with
// their clips, a health label and bar, and the touch controls to drive it.
#include <memory>
#include <string>

#include "HudFixture.h"
#include "engine/animation/AnimationController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/view/Camera.h"
#include "mission/playercontroller.h"
#include "platform/TouchInput.h"

namespace fps::test {

/// Hears the player's recoil message, as the camera rotator does.
class RecoilProbe : public Component {
    FPS_COMPONENT(RecoilProbe)
public:
    float last = 0.0f;
    int count = 0;
    // Keeps the latest amount and counts the calls, so a test can tell one kick from several.
    void dorecoil(float amount) {
        last = amount;
        ++count;
    }
};

class PlayerFixture : public HudFixture {
protected:
    PlayerFixture() {
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        // The box is one unit thick and placed at -0.5, which puts its top at y = 0. Feet given as
        // y = 0.05 therefore start just above the floor and drop onto it.
        box("Floor", Vec3(0, -0.5f, 0), Vec3(200, 1, 200));
    }

    SceneObject* box(const std::string& name, const Vec3& at, const Vec3& size) {
        SceneObject* o = world.createObject(name);
        o->setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }

    /// The player with its feet at `feet`; `configure` runs before it comes to life.
    template <class F>
    playercontroller* makePlayer(const Vec3& feet, F configure) {
        SceneObject* p = world.createObject("Player");
        // Everything is attached while the object is inactive, so the controller starts with its
        // references in place and not with half of them.
        p->setActive(false);
        p->setTag("Player");
        p->setPosition(feet);
        mover = p->addComponent<CharacterMover>();
        // The capsule's centre lies one unit above the object's origin, so that the origin can
        // stand for the feet.
        mover->setCenter(Vec3(0, 1, 0));
        mover->setRadius(0.4f);
        player = p->addComponent<playercontroller>();
        // The camera is a child of the player and turns with it. At 1.75 above the feet it also
        // sets the height at which an aimed target has to stand.
        SceneObject* cam = world.createObject("Camera", p);
        cam->setTag("MainCamera");
        cam->setLocalPosition(Vec3(0, 1.75f, 0));
        cam->addComponent<Camera>();
        camera = cam;
        player->mycamera = cam;
        recoil = cam->addComponent<RecoilProbe>();
        player->recoilCamera = cam;
        SceneObject* weapons = world.createObject("Weapons", cam);
        weaponAnim = weapons->addComponent<AnimationController>();
        player->weaponroot = weapons;
        SceneObject* headObj = world.createObject("Head", p);
        headAnim = headObj->addComponent<AnimationController>();
        player->head = headObj;
        // Two separate channels let a test tell the movement loops on the first from the cries on
        // the second.
        loops = world.createObject("Loops", p)->addComponent<SoundChannel>();
        shots = world.createObject("Shots", p)->addComponent<SoundChannel>();
        player->myAudioSource = loops;
        player->myAudioSource2 = shots;
        player->walkloop = namedClip("walk", 2.0f);
        player->runloop = namedClip("run", 2.0f);
        player->crouchloop = namedClip("crouch", 2.0f);
        player->climbloop = namedClip("climb", 2.0f);
        player->jumpclip = namedClip("jump");
        player->landclip = namedClip("land");
        // More than one clip is needed: with a single one the player makes no cry at all.
        player->hurtsounds = {namedClip("hurt_a"), namedClip("hurt_b"), namedClip("hurt_c")};
        healthLabel = world.createObject("Health")->addComponent<Label>();
        healthBar = world.createObject("HealthBar")->addComponent<Image>();
        player->healthtext = healthLabel;
        player->healthBar = healthBar;
        // Runs after the default wiring, so the caller can override any of it and can already use
        // members such as camera, and before activation, so the changes are there when the scripts
        // start.
        configure(*player);
        p->setActive(true);
        return player;
    }
    playercontroller* makePlayer(const Vec3& feet) {
        return makePlayer(feet, [](playercontroller&) {});
    }

    /// Steps until the player stands on the ground (a few frames after it is placed).
    void settle() {
        // Waits for both the mover and the controller's own prevGrounded, which may lag behind it,
        // and gives up after 120 frames, or two seconds. A failed assertion below leaves only
        // settle(), not the test that called it.
        for (int i = 0; i < 120 && !(mover->isGrounded() && player->prevGrounded); ++i) step(1);
        ASSERT_TRUE(mover->isGrounded());
    }
    Vec3 feet() const { return mover->gameObject().position(); }

    // None of these pointers owns anything. After a death that destroys the player object, those
    // to it and its children must not be used.
    PhysicsWorld* physics = nullptr;
    TouchInput* input = nullptr;
    playercontroller* player = nullptr;
    CharacterMover* mover = nullptr;
    SceneObject* camera = nullptr;
    RecoilProbe* recoil = nullptr;
    AnimationController* weaponAnim = nullptr;
    AnimationController* headAnim = nullptr;
    SoundChannel* loops = nullptr;
    SoundChannel* shots = nullptr;
    Label* healthLabel = nullptr;
    Image* healthBar = nullptr;
};

}  // namespace fps::test
