#include "app/PilotSurvey.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

/// How far across the view and how far out the pilot takes in the ground.
constexpr float kViewHalfAngle = 40.0f;
constexpr int kViewRays = 7;
/// Directions of the fan cast per look: the whole fan is swept every few frames, which is as often
/// as a walker's view changes enough to matter.
constexpr int kRaysPerLook = 2;
constexpr float kViewRange = 50.0f;
constexpr float kChestHeight = 1.1f;
/// Unseen ground is looked for this far round, and tried nearest first this many times.
constexpr float kSearchRadius = 90.0f;
constexpr int kTries = 24;
constexpr double kWaySeconds = 15.0;
constexpr float kReached = 1.2f;


/// Distance to the first thing the ray meets that is not the player, or `range`. One nearest-hit
/// ray that passes through the player's own parts: listing every hit only to skip his body cost
/// more than the rest of the game's frame.
float freeAlong(World& world, const Vec3& from, const Vec3& dir, float range, const SceneObject* body) {
    PhysicsWorld* physics = world.service<PhysicsWorld>();
    if (!physics) return range;
    RaycastHit hit;
    return physics->raycastSkipping(from, dir, hit, body, range) ? hit.distance : range;
}


}  // namespace

PilotSurvey::Cell PilotSurvey::cellOf(const Vec3& p) {
    return {int(std::floor(p.x / kCell)), int(std::floor(p.z / kCell))};
}

Vec3 PilotSurvey::centreOf(const Cell& c, float y) {
    return {(float(c.first) + 0.5f) * kCell, y, (float(c.second) + 0.5f) * kCell};
}

bool PilotSurvey::seenLately(const Cell& c, double now) const {
    auto it = seenAt_.find(c);
    return it != seenAt_.end() && now - it->second < kFreshSeconds;
}

void PilotSurvey::forget() {
    seenAt_.clear();
    givenUp_.clear();
    stood_.clear();
    way_.clear();
    planned_ = false;
}

void PilotSurvey::look(const Vec3& eye, const Vec3& feet, const Vec3& forward, const SceneObject* body, double now) {
    float yaw = std::atan2(forward.x, forward.z) * kRadToDeg;
    const Vec3 chest{eye.x, feet.y + kChestHeight, eye.z};
    seenAt_[cellOf(eye)] = now;
    stood_.insert(cellOf(eye));
    for (int n = 0; n < kRaysPerLook; ++n) {
        const int i = nextRay_;
        nextRay_ = (nextRay_ + 1) % kViewRays;
        float a = (yaw - kViewHalfAngle + 2.0f * kViewHalfAngle * float(i) / float(kViewRays - 1)) / kRadToDeg;
        Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
        // A soldier there would show his chest over anything lower: at eye height and at chest
        // height, the nearer stop counts.
        float free = std::min(freeAlong(world_, eye, dir, kViewRange, body),
                              freeAlong(world_, chest, dir, kViewRange, body));
        for (float d = 0.0f; d < free; d += kCell * 0.5f) seenAt_[cellOf(eye + dir * d)] = now;
    }
}

PilotSurvey::Plan PilotSurvey::planOnMesh(const Vec3& feet, double now) {
    NavigationService* nav = world_.service<NavigationService>();
    if (!nav || !nav->hasNavMesh()) return Plan::NoMesh;
    // Unseen cells round the pilot, nearest first; the first one the walkable ground reaches.
    const Cell here = cellOf(feet);
    const int reach = int(kSearchRadius / kCell);
    std::vector<std::pair<float, Cell>> open;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dz = -reach; dz <= reach; ++dz) {
            Cell c{here.first + dx, here.second + dz};
            if (seenLately(c, now) || givenUp_.count(c)) continue;
            float d = std::sqrt(float(dx * dx + dz * dz)) * kCell;
            if (d <= kSearchRadius) open.push_back({d, c});
        }
    std::sort(open.begin(), open.end());
    int tries = 0;
    for (const auto& [d, c] : open) {
        // Only ground that is walkable in the cell itself: a cell behind the level's edge snaps to
        // the near side of the wall, which is no way of seeing it.
        Vec3 onMesh;
        if (!nav->samplePosition(centreOf(c, feet.y), kCell, onMesh) || cellOf(onMesh) != c) {
            givenUp_.insert(c);
            continue;
        }
        if (++tries > kTries) return Plan::NotYet;
        std::vector<Vec3> corners;
        if (!nav->findPath(feet, onMesh, corners) || corners.empty() ||
            glm::length(flat(corners.back() - onMesh)) > kCell) {
            givenUp_.insert(c);  // on a roof or behind a fence: not for walking to
            continue;
        }
        way_ = std::move(corners);
        goal_ = c;
        return Plan::Planned;
    }
    return Plan::AllSeen;
}

void PilotSurvey::planByFeel(const Vec3& feet, const Vec3& heading, const SceneObject* body, double now) {
    constexpr int kProbes = 16;
    constexpr float kProbeRange = 24.0f;
    float bestScore = -1e9f;
    Vec3 best = feet;
    for (int i = 0; i < kProbes; ++i) {
        float a = float(i) * 360.0f / float(kProbes) / kRadToDeg;
        Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
        // Knee and chest high: a low wall stops a walker as surely as a high one.
        float free = std::min(freeAlong(world_, feet + Vec3(0, 0.4f, 0), dir, kProbeRange, body),
                              freeAlong(world_, feet + Vec3(0, 1.0f, 0), dir, kProbeRange, body));
        float go = std::min(free - 1.5f, 14.0f);
        if (go < 2.5f) continue;
        Vec3 p = feet + dir * go;
        float score = go - (stood_.count(cellOf(p)) ? 8.0f : 0.0f) - (seenLately(cellOf(p), now) ? 4.0f : 0.0f) +
                      1.5f * glm::dot(dir, heading);
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    way_ = {best};
    goal_ = cellOf(best);
}

Vec3 PilotSurvey::waypoint(const Vec3& feet, const Vec3& heading, const SceneObject* body, double now) {
    while (planned_ && next_ < way_.size() && glm::length(flat(way_[next_] - feet)) < kReached) ++next_;
    // A goal on the mesh is there to be seen: once it is, on to the next one.
    const bool goalSeen = onMesh_ && seenLately(goal_, now);
    // Got there and still not seen (a blind corner): nothing more to see from here.
    if (planned_ && next_ >= way_.size()) givenUp_.insert(goal_);
    if (!planned_ || goalSeen || next_ >= way_.size() || now - plannedAt_ > kWaySeconds) {
        Plan plan = planOnMesh(feet, now);
        if (plan == Plan::AllSeen) {
            // Everything in reach is seen: look afresh, soldiers come later too.
            seenAt_.clear();
            givenUp_.clear();
            plan = planOnMesh(feet, now);
        }
        // Ground the mesh does not reach, or no way found in this round of tries: by feel for now.
        onMesh_ = plan == Plan::Planned;
        if (!onMesh_) planByFeel(feet, heading, body, now);
        next_ = 0;
        while (next_ + 1 < way_.size() && glm::length(flat(way_[next_] - feet)) < kReached) ++next_;
        planned_ = true;
        plannedAt_ = now;
    }
    return way_[std::min(next_, way_.size() - 1)];
}

void PilotSurvey::blocked() {
    givenUp_.insert(goal_);
    planned_ = false;
}

}  // namespace fps
