#pragma once
// A world with the physics service and a few builders for test scenes.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/Collision.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {

/// Writes every zone and hit hook it hears into a shared journal: "Zone:enter:Visitor".
class ZoneProbe : public Component {
    FPS_COMPONENT(ZoneProbe)
public:
    static std::vector<std::string>& journal();
    void onZoneEnter(SceneObject& other) override { note("enter", other); }
    void onZoneExit(SceneObject& other) override { note("exit", other); }
    void onHit(const Collision& c) override {
        lastHit = c;
        if (c.other) note("hit", *c.other);
    }
    Collision lastHit;

private:
    void note(const char* what, SceneObject& other) {
        journal().push_back(gameObject().name() + ":" + what + ":" + other.name());
    }
};

class PhysicsFixture : public WorldFixture {
protected:
    PhysicsFixture() {
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        ZoneProbe::journal().clear();
    }

    /// A static box of the given full size centred at `at`.
    SceneObject* box(const std::string& name, const Vec3& at, const Vec3& size, int layer = 0) {
        SceneObject* o = world.createObject(name);
        o->setLayer(layer);
        o->setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    /// A 40 × 40 floor whose top is at y = 0.
    SceneObject* floor() { return box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }

    SceneObject* body(const std::string& name, const Vec3& at, bool kinematic, float radius = 0.5f) {
        SceneObject* o = world.createObject(name);
        o->setPosition(at);
        o->addComponent<SphereCollider>()->setRadius(radius);
        RigidBody* rb = o->addComponent<RigidBody>();
        rb->setKinematic(kinematic);
        return o;
    }

    /// A standing capsule whose feet are at the object's origin.
    CharacterMover* mover(const Vec3& feet) {
        SceneObject* o = world.createObject("Walker");
        o->setPosition(feet);
        auto* m = o->addComponent<CharacterMover>();
        m->setCenter(Vec3(0, 1, 0));
        return m;
    }

    /// Drives a mover the way the player does: the wanted horizontal velocity, plus gravity the
    /// caller accumulates while airborne.
    void walk(CharacterMover& m, const Vec3& velocity, double seconds, float gravity = 20.0f) {
        float vy = 0.0f;
        double end = world.time().time + seconds;
        while (world.time().time + 1e-9 < end) {
            step();
            float dt = world.time().deltaTime;
            if (!m.isGrounded()) vy -= gravity * dt;
            m.move(Vec3(velocity.x, vy, velocity.z) * dt);
        }
    }

    int journalCount(const std::string& line) const {
        int n = 0;
        for (auto& l : ZoneProbe::journal()) n += l == line;
        return n;
    }

    PhysicsWorld* physics = nullptr;
};

}  // namespace fps::test
