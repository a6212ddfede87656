/*
 * Moves the victory camera toward child kTargetChild of the chosen framing set. The first frame
 * copies the set's timings and starts independent timers, which only change currentView and
 * transitionSpeed; onAfterFrame() reads those two and does all the moving. selectedViewHolder has
 * to be set before the first frame, because the timings are read once, while the target child is
 * looked up again at each switch.
 */
#include "results/dance/CameraSmoothTransitionScript.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(CameraSmoothTransitionScript)

void CameraSmoothTransitionScript::reflect(ClassBuilder<CameraSmoothTransitionScript>& c) {
    using C = CameraSmoothTransitionScript;
    c.field("transitionSpeed", &C::transitionSpeed)
        .field("rotSpeed", &C::rotSpeed)
        .field("selectedViewHolder", &C::selectedViewHolder)
        .field("delayInViewSwitching", &C::delayInViewSwitching)
        .field("transitionSpeeds", &C::transitionSpeeds)
        .field("currentView", &C::currentView)
        .field("playerAnimator", &C::playerAnimator)
        .field("currentSceneStats", &C::currentSceneStats);
    c.op("EndView", &C::EndView);
}

SceneObject* CameraSmoothTransitionScript::target() {
    SceneObject* holder = selectedViewHolder.get();
    SceneObject* child = holder ? holder->child(kTargetChild) : nullptr;
    if (!child)
        logError(fmt::format("{}: selectedViewHolder {} has no child {}; the camera keeps its target", describe(),
                             holder ? holder->path() : std::string("(none)"), kTargetChild));
    return child;
}

// On a miss `out` is left untouched, so callers must test the result before using it; they then
// keep the current speed.
bool CameraSmoothTransitionScript::speedEntry(size_t index, float& out) const {
    if (index < transitionSpeeds.size()) {
        out = transitionSpeeds[index];
        return true;
    }
    logError(fmt::format("{}: transitionSpeeds has no entry {} (it holds {}); the speed stays {}", describe(), index,
                         transitionSpeeds.size(), transitionSpeed));
    return false;
}

void CameraSmoothTransitionScript::onFirstFrame() {
    SceneObject* holder = selectedViewHolder.get();
    currentSceneStats = holder ? holder->getComponent<CutSceneStats>() : nullptr;
    if (!currentSceneStats) {
        logError(fmt::format("{}: selectedViewHolder {} has no CutSceneStats; the camera stays where it is", describe(),
                             holder ? holder->path() : std::string("(none)")));
        // Leaves before any timer starts, so there is neither a weapon cue nor a timed view
        // switch.
        return;
    }
    delayInViewSwitching = currentSceneStats->viewSwitchingDelay;
    transitionSpeeds = currentSceneStats->transitionSpeed;
    startRoutine(EquipAfter(currentSceneStats->weaponEquipDelay));
    if (SceneObject* t = target()) currentView = t;
    // Both switches count from this frame, whatever order their delays come in.
    for (size_t step = 0; step < 2; ++step) {
        // Delay entry n goes with speed entry n + 1. With delays {3, 8} and speeds {5, 1, 2}, the
        // speed becomes 1 at 3 s and 2 at 8 s; speed entry 0 is not applied here.
        if (step < delayInViewSwitching.size())
            startRoutine(SwitchViewAfter(delayInViewSwitching[step], step + 1));
        else
            logError(fmt::format("{}: viewSwitchingDelay of {} has no entry {} (it holds {}); that view switch is skipped",
                                 describe(), holder->path(), step, delayInViewSwitching.size()));
    }
}

TimedRoutine CameraSmoothTransitionScript::EquipAfter(float delay) {
    co_await waitReal(delay);
    if (playerAnimator)
        playerAnimator->setTrigger("isEquip");
    else
        logError(describe() + ": playerAnimator is not set; the character does not draw its weapon");
}

TimedRoutine CameraSmoothTransitionScript::SwitchViewAfter(float delay, size_t speedIndex) {
    co_await waitReal(delay);
    // Looked up after the wait, so a set or child changed in the meantime is respected.
    if (SceneObject* t = target()) currentView = t;
    float speed = 0.0f;
    if (speedEntry(speedIndex, speed)) transitionSpeed = speed;
}

// Jumps to speed entry 2, the one the second timed switch also uses, whether or not that timer has
// run. A missing target child returns without a log, unlike target().
void CameraSmoothTransitionScript::EndView() {
    SceneObject* holder = selectedViewHolder.get();
    SceneObject* t = holder ? holder->child(kTargetChild) : nullptr;
    if (!t) return;
    currentView = t;
    float speed = 0.0f;
    if (speedEntry(2, speed)) transitionSpeed = speed;
}

void CameraSmoothTransitionScript::onAfterFrame() {
    const SceneObject* view = currentView.get();
    if (!view) return;
    const float dt = time().deltaTime;
    // A factor of 1 lands on the target: a long frame never carries the camera past it.
    const float move = std::clamp(dt * transitionSpeed, 0.0f, 1.0f);
    // The factor is a share of what remains, so the motion eases out. At dt 0.02 and speed 5 the
    // camera covers 0.1 of the distance left; at dt 0.5 the product 2.5 is clamped to 1.
    const float turn = std::clamp(dt * rotSpeed, 0.0f, 1.0f);
    SceneObject& self = gameObject();
    const Vec3 from = self.position();
    self.setPosition(from + (view->position() - from) * move);
    Quat a = self.rotation();
    Quat b = view->rotation();
    // The short way round: q and -q are the same turn.
    if (glm::dot(a, b) < 0.0f) b = -b;
    // A weighted sum of two unit quaternions is shorter than 1, so it must be normalized before it
    // is a rotation again. After the sign flip the dot product is not negative, which keeps the
    // sum well away from zero length.
    const Quat mixed = a * (1.0f - turn) + b * turn;
    self.setRotation(glm::normalize(mixed));
}

}  // namespace fps
