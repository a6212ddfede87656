#pragma once
// A world with touch input and physics for the scene props, and a way to give a component its
// fields before it comes to life (as a scene file would).
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "support/WorldFixture.h"

namespace fps::test {

class PropsFixture : public WorldFixture {
protected:
    PropsFixture() {
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
    }

    /// An inactive object carrying a new T: set its fields, then call setActive(true).
    template <class T> T* dormant(const std::string& name, SceneObject*& obj) {
        obj = world.createObject(name);
        obj->setActive(false);
        return obj->addComponent<T>();
    }
    template <class T> T* live(const std::string& name) {
        SceneObject* o = world.createObject(name);
        return o->addComponent<T>();
    }

    TouchInput* input = nullptr;
    PhysicsWorld* physics = nullptr;
};

}  // namespace fps::test
