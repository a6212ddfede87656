/*
 * Keeps a NavAgent walking a closed loop of route points. The first frame finds the agent and
 * starts the first leg; after that each frame checks the distance left and asks GotoNextPoint for
 * the next usable point. destPoint carries the position in the loop between calls.
 */
#include "menu/PlayerMOvementInMMScript.h"

#include "engine/navigation/NavigationService.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerMOvementInMMScript)

// Data keys: points (route point objects, walked in order, cyclically), destPoint (0).
void PlayerMOvementInMMScript::reflect(ClassBuilder<PlayerMOvementInMMScript>& c) {
    c.field("points", &PlayerMOvementInMMScript::points).field("destPoint", &PlayerMOvementInMMScript::destPoint);
    c.op("GotoNextPoint", &PlayerMOvementInMMScript::GotoNextPoint);
}

void PlayerMOvementInMMScript::onFirstFrame() {
    agent_ = gameObject().getComponent<NavAgent>();
    if (!agent_) {
        logError(describe() + ": no NavAgent on the soldier; he stays where he is");
        return;
    }
    agent_->autoBraking = false;
    GotoNextPoint();
}

bool PlayerMOvementInMMScript::reachable(const Vec3& p) const {
    NavigationService* nav = world().service<NavigationService>();
    // Without a mesh there is nothing to judge by, so the point is accepted rather than the whole
    // route being passed over.
    if (!nav || !nav->hasNavMesh()) return true;
    Vec3 onMesh;
    return nav->samplePosition(p, kOnMeshTolerance, onMesh);
}

void PlayerMOvementInMMScript::GotoNextPoint() {
    if (points.empty() || !agent_) return;
    int n = int(points.size());
    // A point off the mesh (or gone) would hold the soldier on the nearest edge for ever: it is
    // passed over, with one warning per point.
    for (int tries = 0; tries < n; ++tries) {
        // Brings any destPoint from the scene data, even a negative one, into 0..n-1: with n = 4,
        // -1 gives 3 and 4 gives 0.
        int index = ((destPoint % n) + n) % n;
        SceneObject* point = points[size_t(index)].get();
        // Moved on before the point is tested, so a rejected point is not tried twice in one call;
        // after n rejections destPoint is back where it began and the agent's destination is
        // unchanged.
        destPoint = (index + 1) % n;
        if (point && reachable(point->position())) {
            agent_->setDestination(point->position());
            logInfo("destPoint " + formatNumber(destPoint));
            return;
        }
        if (warnedOffMesh_.insert(index).second)
            logWarning(describe() + ": route point " + std::to_string(index) +
                       (point ? " (" + point->path() + ") is off the navigation mesh" : " is missing") +
                       "; the soldier passes it over");
    }
}

void PlayerMOvementInMMScript::onFrame() {
    if (!agent_) return;
    if (!agent_->pathPending() && agent_->remainingDistance() < 0.5f) GotoNextPoint();
}

}  // namespace fps
