#pragma once
// The zone where the training's fire step begins: the first thing to walk in (any collider) hides
// the zone's marker, starts the fire step on the handler and the target board's animation, and
// closes the dialogue a few seconds later.
#include "engine/animation/AnimationController.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "results/TutorialHandlerScript.h"

namespace fps {

class TriggeringFireTutorial : public Component {
    FPS_COMPONENT(TriggeringFireTutorial)
public:
    /// Scaled seconds the fire text stays up.
    static constexpr double kDialogueDelay = 4.0;

    bool isOnce = false;
    Ref<SceneObject> effect;
    Ref<AnimationController> fireBoardAnimator;
    Ref<TutorialHandlerScript> tHandler;

    void onZoneEnter(SceneObject& other) override;

    void DisableDesDialogue();
};

}  // namespace fps
