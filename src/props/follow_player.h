#pragma once
// A top-down follower: every frame it stands above its target at a fixed height, shifted along the
// world X axis, and writes the target's x to the log. Its rotation stays as placed. The per-frame
// log line is part of the behaviour, so place it only where a line a frame is harmless.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class follow_player : public Component {
    FPS_COMPONENT(follow_player)
public:
    Ref<SceneObject> player;
    /// Absolute height of the follower.
    float cameraHeight = 10.0f;
    /// Offset from the target along world X.
    float cameraDistance = 5.0f;

    void onFrame() override;

protected:
    /// The fields, for this class and the dance rig's aliases of it.
    template <class T> static void reflectFields(ClassBuilder<T>& c) {
        c.field("player", &follow_player::player)
            .field("cameraHeight", &follow_player::cameraHeight)
            .field("cameraDistance", &follow_player::cameraDistance);
    }
};

}  // namespace fps
