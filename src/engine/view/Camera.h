#pragma once
// A camera: field of view, clip planes. The main camera is the enabled one tagged "MainCamera".
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class Camera : public Component {
    FPS_COMPONENT(Camera)
public:
    /// Shapes on this layer (the held gun and hands) are drawn after the world over a cleared depth
    /// buffer, so they never sink into a wall in front of the camera.
    static constexpr int kViewModelLayer = 8;

    float fieldOfView = 60.0f;  ///< vertical, degrees: the game's own value, zoom included
    /// The player's field of view over the one this camera was made with; the picture shows
    /// fieldOfView times this, so the game's zooms keep their proportion. Not saved with the camera.
    float fieldOfViewScale = 1.0f;
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    Color background{0.45f, 0.62f, 0.85f, 1.0f};
    /// Lower is drawn first when several cameras are enabled.
    int depth = 0;

    /// The enabled camera on an active object tagged "MainCamera", oldest first.
    static Camera* main(World& world);
    void onCreated() override { authoredFieldOfView_ = fieldOfView; }
    /// The field of view the camera was made with (its content's value).
    float authoredFieldOfView() const { return authoredFieldOfView_; }
    /// What the picture shows, in degrees.
    float shownFieldOfView() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

private:
    float authoredFieldOfView_ = 60.0f;
};

}  // namespace fps
