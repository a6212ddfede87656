#pragma once
// A world with the animation service and a component that counts the operations clips call.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/ClipAnimation.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {

/// Receives animation events: "Shout" (no argument), "Say" (a string), "Count" (an int),
/// "SwitchOff" (disables the object's AnimationController).
class EventProbe : public Component {
    FPS_COMPONENT(EventProbe)
public:
    int shouts = 0;
    std::vector<std::string> said;
    int counted = 0;
    std::vector<double> shoutTimes;

    void Shout() {
        ++shouts;
        shoutTimes.push_back(world().time().time);
    }
    void Say(std::string s) { said.push_back(s); }
    void Count(int n) { counted += n; }
    void SwitchOff() {
        if (auto* c = gameObject().getComponent<AnimationController>()) c->setEnabled(false);
    }
};

class AnimationFixture : public WorldFixture {
protected:
    AnimationFixture() {
        EventProbe::staticClass();
        AnimationController::staticClass();
        ClipAnimation::staticClass();
        animation = &world.addService(std::make_unique<AnimationService>(world, "/nonexistent"));
    }
    /// An object with an EventProbe and a controller running the definition given as text.
    AnimationController* controlled(const std::string& definition, const std::string& name = "Ctl") {
        animation->library().addFromText(name, definition);
        SceneObject* o = world.createObject("Soldier");
        probe = o->addComponent<EventProbe>();
        auto* c = o->addComponent<AnimationController>();
        c->setController(name);
        return c;
    }

    AnimationService* animation = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace fps::test
