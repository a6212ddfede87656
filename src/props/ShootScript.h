#pragma once
// A test gun for showcase scenes: each tap clones the tracer body at the spawn point and launches
// it along this object's local right axis.
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ShootScript : public Component {
    FPS_COMPONENT(ShootScript)
public:
    /// The tracer cloned per tap (a template with a RigidBody on its root).
    TemplateRef tracer;
    /// Where and how the clone is placed.
    Ref<SceneObject> tracerSpawnPoint;
    float tracerSpeed = 0.0f;

    void onFrame() override;

private:
    void warnOnce(const std::string& text);
    bool warned_ = false;
};

}  // namespace fps
