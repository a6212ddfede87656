/*
 * Holds the state of one walking agent and leaves the work on the mesh to the world's
 * NavigationService. Calls such as setDestination() only set flags; the service reads them in its
 * next frame and, as a friend, writes the path flags and crowd index back. Registration follows
 * activation, and a world without the service leaves the agent idle with zero results.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavigationService.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(NavAgent)

// Data keys: speed (3.5), angularSpeed (120), acceleration (8), stoppingDistance (0), radius (0.5),
// height (2), baseOffset (0), autoBraking (true), updateRotation (true), updateUpAxis (true),
// isStopped (false), destination (none: a scene may give one to walk to at start).
// Operations: ResetPath().
void NavAgent::reflect(ClassBuilder<NavAgent>& c) {
    c.field("speed", &NavAgent::speed)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("acceleration", &NavAgent::acceleration)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("autoBraking", &NavAgent::autoBraking)
        .field("updateRotation", &NavAgent::updateRotation)
        .field("updateUpAxis", &NavAgent::updateUpAxis)
        .property<bool>("isStopped", &NavAgent::isStopped, &NavAgent::setStopped)
        .property<Vec3>("destination", &NavAgent::destination, &NavAgent::setDestination)
        .readOnly<bool>("pathPending", &NavAgent::pathPending)
        .readOnly<float>("remainingDistance", &NavAgent::remainingDistance)
        .op("ResetPath", &NavAgent::resetPath);
}

NavigationService* NavAgent::service() const { return world().service<NavigationService>(); }

void NavAgent::setDestination(const Vec3& target) {
    // No search starts here: the service takes the dirty flag up in prepare(), so several calls
    // within a frame cost one search, for the last target.
    destination_ = target;
    destinationDirty_ = true;
    arrived_ = false;
}

bool NavAgent::pathPending() const { return destinationDirty_ || pending_; }

float NavAgent::remainingDistance() const {
    // Tested before hasPath_, which may still be true from an earlier destination.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (!hasPath_) return 0.0f;
    NavigationService* s = service();
    return s ? s->remainingDistance(*this) : 0.0f;
}

Vec3 NavAgent::velocity() const {
    NavigationService* s = service();
    return s ? s->agentVelocity(*this) : Vec3(0);
}

void NavAgent::resetPath() {
    // Also cancels a request the service has not seen yet; left set, the flag would start the walk
    // next frame.
    destinationDirty_ = false;
    pending_ = false;
    hasPath_ = false;
    if (NavigationService* s = service()) s->resetPath(*this);
}

void NavAgent::onActivated() {
    NavigationService* s = service();
    if (!s || registered_) return;
    registered_ = true;
    s->addAgent(*this);
}

void NavAgent::onDeactivated() {
    if (!registered_) return;
    registered_ = false;
    if (NavigationService* s = service()) s->removeAgent(*this);
}

// The registered_ flag makes this do nothing when deactivation has already run.
void NavAgent::onDestroyed() { onDeactivated(); }

}  // namespace fps
