#pragma once
// The victory cut-scene's camera: from its first frame three real-time timers cue the character's
// weapon draw and raise the speed at which the camera closes in on its framing set's target; after
// every frame's logic it glides a clamped fraction of the way there.
#include <vector>

#include "engine/animation/AnimationController.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "results/dance/CutSceneStats.h"

namespace fps {

class CameraSmoothTransitionScript : public Component {
    FPS_COMPONENT(CameraSmoothTransitionScript)
public:
    /// The framing set's child that the camera glides to.
    static constexpr int kTargetChild = 3;

    float transitionSpeed = 5.0f;
    float rotSpeed = 1.0f;
    Ref<SceneObject> selectedViewHolder;
    std::vector<float> delayInViewSwitching;
    std::vector<float> transitionSpeeds;
    Ref<SceneObject> currentView;
    Ref<AnimationController> playerAnimator;
    Ref<CutSceneStats> currentSceneStats;

    void onFirstFrame() override;
    void onAfterFrame() override;

    void EndView();

private:
    /// Child 3 of the framing set; null (and a logged error) when the set has no such child.
    SceneObject* target();
    /// Entry `index` of transitionSpeeds; false (and a logged error) when the list is shorter.
    bool speedEntry(size_t index, float& out) const;
    TimedRoutine EquipAfter(float delay);
    TimedRoutine SwitchViewAfter(float delay, size_t speedIndex);
};

}  // namespace fps
