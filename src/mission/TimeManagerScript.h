#pragma once
// Slow motion that recovers by itself: a scene event drops the time scale, and while the game
// plays (not paused, the player alive) it climbs back to 1 in real time.
#include "mission/UIManagerScript.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TimeManagerScript : public Component {
    FPS_COMPONENT(TimeManagerScript)
public:
    /// The shortest physics step slow motion may set, so a factor of 0 cannot stall the physics.
    static constexpr float kMinFixedStep = 0.001f;

    static Ref<TimeManagerScript> Instance;

    Ref<UIManagerScript> UIM;
    Ref<SceneObject> player;
    float slowDownFactor = 0.05f;
    float slowDownLength = 2.0f;
    bool isTime = false;

    void onCreated() override;
    void onFrame() override;

    void DoSlowMotion();
    void StopTime();
    void StartTime();
};

}  // namespace fps
