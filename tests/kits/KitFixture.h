#pragma once
// A world with physics and touch input for the plain kits (none of the game's rules subscribed),
// hooks a test subscribes for its own length, and builders for a floor, a soldier and a player with
// weapons.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "platform/HookList.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "support/WorldFixture.h"

namespace fps::test {

/// Writes down the messages a soldier's wrapper or a target receives.
class KitProbe : public Component {
    FPS_COMPONENT(KitProbe)
public:
    std::vector<float> damages;
    int gunDrops = 0;
    void Damage(float amount) { damages.push_back(amount); }
    void DropEnemyGun() { ++gunDrops; }
};

/// The ladder fields a player controller carries.
class ClimberProbe : public Component {
    FPS_COMPONENT(ClimberProbe)
public:
    bool climbladder = false;
    Vec3 ladderposition{0, 0, 0};
    Vec3 ladderforward{0, 0, 0};
    Vec3 climbdirection{0, 0, 0};
};

struct Soldier {
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    SceneObject* body = nullptr;
    AiHealth* health = nullptr;
    KitProbe* probe = nullptr;
};

struct Player {
    SceneObject* root = nullptr;
    SceneObject* camera = nullptr;
    CharacterMover* mover = nullptr;
};

class KitFixture : public WorldFixture {
protected:
    KitFixture() {
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
    }

    /// Subscribes `hook` to one of the world's kit hooks until the test ends.
    template <class... Args, class F>
    void subscribe(HookList<Args...>& list, F hook) {
        connections.push_back(list.subscribe(std::move(hook)));
    }

    SceneObject* box(const std::string& name, const Vec3& at, const Vec3& size, int layer = 0) {
        SceneObject* o = world.createObject(name);
        o->setLayer(layer);
        o->setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    /// A 60 × 60 floor whose top is at y = 0.
    SceneObject* floor() { return box("Floor", Vec3(0, -0.5f, 0), Vec3(60, 1, 60)); }

    /// A soldier on layer 14 with its feet at `feet`: a standing capsule on the root, a "HitBox"
    /// body (y 0.4–1.6) and a "Headshot" head (centre y 1.8) as children.
    Soldier soldier(const Vec3& feet, float health = 100.0f) {
        Soldier s;
        s.root = world.createObject("Soldier");
        s.root->setPosition(feet);
        s.root->setLayer(ShotCaster::kEnemyLayer);
        s.probe = s.root->addComponent<KitProbe>();
        s.health = s.root->addComponent<AiHealth>();
        s.health->health = health;
        auto* capsule = s.root->addComponent<CapsuleCollider>();
        capsule->setRadius(0.45f);
        capsule->setHeight(2.0f);
        capsule->setCenter(Vec3(0, 1, 0));
        capsule->setTrigger(true);  // stands for the soldier's bulk; shots meet the parts
        s.body = world.createObject("Body", s.root);
        s.body->setLocalPosition(Vec3(0, 1.0f, 0));
        s.body->setTag("HitBox");
        s.body->setLayer(ShotCaster::kEnemyLayer);
        s.body->addComponent<BoxCollider>()->setSize(Vec3(0.6f, 1.2f, 0.4f));
        s.head = world.createObject("Head", s.root);
        s.head->setLocalPosition(Vec3(0, 1.8f, 0));
        s.head->setTag("Headshot");
        s.head->setLayer(ShotCaster::kEnemyLayer);
        s.head->addComponent<SphereCollider>()->setRadius(0.2f);
        return s;
    }

    /// A player at `feet` looking along +Z: a mover on the root and a camera at eye height.
    Player player(const Vec3& feet = Vec3(0)) {
        Player p;
        p.root = world.createObject("Player");
        p.root->setTag("Player");
        p.root->setPosition(feet);
        p.mover = p.root->addComponent<CharacterMover>();
        p.mover->setCenter(Vec3(0, 1, 0));
        p.camera = world.createObject("Camera", p.root);
        p.camera->setLocalPosition(Vec3(0, 1.75f, 0));
        return p;
    }

    /// A weapon object under the camera with a ShotCaster aiming from the camera.
    ShotCaster* gun(Player& p, const std::string& name = "Gun") {
        SceneObject* w = world.createObject(name, p.camera);
        auto* caster = w->addComponent<ShotCaster>();
        caster->aimFrom = p.camera;
        return caster;
    }

    void holdFire(bool down) { down ? input->press("Fire") : input->release("Fire"); }

    TouchInput* input = nullptr;
    PhysicsWorld* physics = nullptr;
    std::vector<HookConnection> connections;
};

}  // namespace fps::test
