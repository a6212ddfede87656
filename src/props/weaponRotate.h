#pragma once
// The store's display turntable: with no finger (or several) the model drifts round slowly and the
// view widens to 60 degrees; one moving finger turns it with the drag and narrows the view towards
// 50; a finger resting still freezes both where they are.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class weaponRotate : public Component {
    FPS_COMPONENT(weaponRotate)
public:
    float cameraRotateSpeed = 5.0f;
    /// The pivot the model turns about (world up through its position).
    Ref<SceneObject> vehicleRoot;
    /// The turn of this frame, degrees.
    float x = 0.0f;
    /// Kept for the scenes that set it; nothing reads it.
    float y = 0.0f;

    void onFrame() override;

private:
    /// Rotates this object about the world up axis through `pivot` by `degrees`.
    void turnAbout(const Vec3& pivot, float degrees);
};

}  // namespace fps
