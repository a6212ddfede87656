#pragma once
// Hides its object a while after each activation (the headshot indicator among others); with
// isHeadshotAnim it first shrinks the object to nothing and hides it 2 seconds later.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class AutoDisabler : public Component {
    FPS_COMPONENT(AutoDisabler)
public:
    float time = 2.0f;
    bool isHeadshotAnim = false;

    void onActivated() override;

    /// The hiding routine, started at every activation.
    TimedRoutine Disbaler();
    void DisablingHeadshotIcon();
};

}  // namespace fps
