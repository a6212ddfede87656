#pragma once
// Bobs the camera holder up and down while its motion values are non-zero, with a footstep at the
// end of every bob cycle. Runs per physics step, so the bob speed is per step.
#include <vector>

#include "engine/audio/SoundChannel.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class Headbobber : public Component {
    FPS_COMPONENT(Headbobber)
public:
    static constexpr float kTwoPi = 6.2831855f;

    std::vector<ClipRef> footsteps;
    /// Radians into the bob cycle.
    float timer = 0.0f;
    /// Radians per physics step.
    float bobbingSpeed = 0.18f;
    float bobbingAmount = 0.2f;
    /// The holder's resting local height.
    float midpoint = 2.0f;
    float h = 0.0f;
    float v = 0.0f;
    Ref<SoundChannel> source;

    void onCreated() override;
    void onPhysicsTick() override;
};

}  // namespace fps
