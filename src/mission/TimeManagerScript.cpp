#include "mission/TimeManagerScript.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(TimeManagerScript)

Ref<TimeManagerScript> TimeManagerScript::Instance;

// Data keys: UIM (the HUD), player (the player object), slowDownFactor (0.05: the time scale of
// slow motion), slowDownLength (2: real seconds from time scale 0 back to 1), isTime (false:
// recovery on).
void TimeManagerScript::reflect(ClassBuilder<TimeManagerScript>& c) {
    c.field("UIM", &TimeManagerScript::UIM)
        .field("player", &TimeManagerScript::player)
        .field("slowDownFactor", &TimeManagerScript::slowDownFactor)
        .field("slowDownLength", &TimeManagerScript::slowDownLength)
        .field("isTime", &TimeManagerScript::isTime);
    c.op("DoSlowMotion", &TimeManagerScript::DoSlowMotion)
        .op("StopTime", &TimeManagerScript::StopTime)
        .op("StartTime", &TimeManagerScript::StartTime);
}

void TimeManagerScript::onCreated() {
    if (!Instance) Instance = this;
    if (time().timeScale < 1.0f) time().timeScale = 1.0f;
}

void TimeManagerScript::DoSlowMotion() {
    time().timeScale = slowDownFactor;
    // Not restored afterwards.
    time().fixedDeltaTime = std::max(time().timeScale * 0.2f, kMinFixedStep);
}

void TimeManagerScript::onFrame() {
    if (!UIM || UIM->isGamePause || !player || !player->activeInHierarchy() || !isTime) return;
    // Real time: the recovery runs at the same pace whatever the scale already is.
    float scale = time().timeScale + (1.0f / slowDownLength) * time().unscaledDeltaTime;
    time().timeScale = std::clamp(scale, 0.0f, 1.0f);
}

void TimeManagerScript::StopTime() {
    isTime = false;
    time().timeScale = 0.0f;
}

void TimeManagerScript::StartTime() {
    isTime = true;
    time().timeScale = 1.0f;
}

}  // namespace fps
