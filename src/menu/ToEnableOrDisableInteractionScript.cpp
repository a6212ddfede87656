#include "menu/ToEnableOrDisableInteractionScript.h"

#include "engine/animation/AnimationController.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(ToEnableOrDisableInteractionScript)

// Data keys: objToDisable (objects), btnToDisable (buttons), flagImages (images) and flagsSprites
// (sprites, same index), agent (the demo soldier's NavAgent; may be empty).
void ToEnableOrDisableInteractionScript::reflect(ClassBuilder<ToEnableOrDisableInteractionScript>& c) {
    c.field("objToDisable", &ToEnableOrDisableInteractionScript::objToDisable)
        .field("btnToDisable", &ToEnableOrDisableInteractionScript::btnToDisable)
        .field("flagImages", &ToEnableOrDisableInteractionScript::flagImages)
        .field("flagsSprites", &ToEnableOrDisableInteractionScript::flagsSprites)
        .field("agent", &ToEnableOrDisableInteractionScript::agent);
    c.op("ToSetAnimator", &ToEnableOrDisableInteractionScript::ToSetAnimator);
}

void ToEnableOrDisableInteractionScript::onActivated() {
    for (const Ref<SceneObject>& o : objToDisable)
        if (o) o->setActive(false);
    for (const Ref<Button>& b : btnToDisable)
        if (b) b->interactable = false;
    // A flag image without a flag of its own keeps what it shows.
    for (size_t i = 0; i < flagImages.size() && i < flagsSprites.size(); ++i)
        if (flagImages[i]) flagImages[i]->overrideSprite = flagsSprites[i];
    if (agent) agent->speed = 0.0f;
}

void ToEnableOrDisableInteractionScript::onDeactivated() {
    for (const Ref<SceneObject>& o : objToDisable)
        if (o) o->setActive(true);
    for (const Ref<Button>& b : btnToDisable)
        if (b) b->interactable = true;
    if (agent) agent->speed = kWalkingSpeed;
}

void ToEnableOrDisableInteractionScript::ToSetAnimator() {
    if (AnimationController* a = gameObject().getComponent<AnimationController>()) a->setEnabled(false);
}

}  // namespace fps
