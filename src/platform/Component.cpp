/*
 * Keeps a component's cached ticking flag in step with its state, runs the activation hooks when
 * it is switched on or off, and forwards routines, delayed calls and logging to its world.
 * Routines and delayed calls are handed over with the component itself as owner, which is how the
 * stop and cancel calls name what to end. The forwarding needs world_, which starts null, to be
 * set first.
 */
#include "platform/Component.h"

#include "platform/DelayedCallQueue.h"
#include "platform/Reflection.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

// Testing created_ first keeps object_, null until attachment, from being dereferenced too early.
void Component::refreshTicking() {
    ticking_ = created_ && !destroyed_ && enabled_ && !firstFramePending_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshTicking();
    // Before creation or under an inactive object, only the flags change and no hook runs.
    if (!created_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (enabled) {
        // Set before the hook, so an onActivated that disables its own component still gets the
        // matching onDeactivated.
        activatedNotified_ = true;
        onActivated();
    } else if (activatedNotified_) {
        activatedNotified_ = false;
        onDeactivated();
    }
}

RoutineHandle Component::startRoutine(TimedRoutine routine) {
    if (destroyed_ || !object_->activeInHierarchy()) {
        // A routine cannot start on an inactive object; the caller keeps going.
        logWarning("routine not started: " + describe() + " is inactive");
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stopAllRoutines() { world().routines().stopOwnedBy(*this); }

void Component::invoke(const std::string& operation, double delay) {
    world().delayedCalls().schedule(*this, operation, delay, 0.0, false);
}

void Component::invokeRepeating(const std::string& operation, double first, double interval) {
    world().delayedCalls().schedule(*this, operation, first, interval, true);
}

void Component::cancelInvoke(const std::string& operation) { world().delayedCalls().cancel(*this, operation); }
void Component::cancelInvoke() { world().delayedCalls().cancelAll(*this); }
bool Component::isInvoking(const std::string& operation) const {
    return world().delayedCalls().pending(*this, operation);
}

Log& Component::log() const { return world().log(); }
Time& Component::time() const { return world().time(); }
Random& Component::random() const { return world().random(); }
ProgressStore& Component::store() const { return world().store(); }
void Component::logInfo(std::string_view text) const { world().log().info(text); }
void Component::logWarning(std::string_view text) const { world().log().warning(text); }
void Component::logError(std::string_view text) const { world().log().error(text); }

std::string Component::describe() const {
    // An unattached component has no path and shows as "?:Class".
    return (object_ ? object_->path() : std::string("?")) + ":" + classInfo().name;
}

}  // namespace fps
