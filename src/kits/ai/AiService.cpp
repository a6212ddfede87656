/*
 * Steps the enabled brains once a frame and offers them what they share: the nearest hostiles,
 * rays from a common budget and claimed cover points. A frame first refills the budget and relists
 * targets whose team changed, then runs think and stuck recovery brain by brain, and last compacts
 * the lists. A brain or target may leave in the middle of that step; its slot is then only nulled,
 * so code that walks the lists during a step must skip nulls.
 */
#include "kits/ai/AiService.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/ai/AiBrain.h"
#include "kits/ai/AiTarget.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

/// Cover candidates drawn around a soldier, and how far out.
constexpr int kCoverCandidates = 6;
constexpr float kCoverRadius = 7.0f;
constexpr float kChest = 1.2f;

// While stepping, erasing would shift later entries under the running index and a brain would miss
// its turn, so the slot is nulled instead. An item that is not listed is ignored.
template <class T> void dropFrom(std::vector<T*>& list, T* item, bool stepping) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (stepping) *it = nullptr;  // compacted after the step
    else list.erase(it);
}

}  // namespace

AiService& AiService::of(World& world) {
    if (AiService* s = world.service<AiService>()) return *s;
    return world.addService(std::make_unique<AiService>(world));
}

void AiService::addBrain(AiBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}

// The claim goes at once, even in mid-step, so a brain thinking later in the same frame can
// already take the point.
void AiService::removeBrain(AiBrain& brain) {
    releaseCover(brain);
    dropFrom(brains_, &brain, stepping_);
    removedWhileStepping_ |= stepping_;
}

void AiService::addTarget(AiTarget& target) {
    if (std::find(targets_.begin(), targets_.end(), &target) != targets_.end()) return;
    targets_.push_back(&target);
    // Remembers which list holds the target, since team can be overwritten at any time and removal
    // must still find the right list. Any team other than 0 lands in list 1.
    target.listedTeam_ = target.team == 0 ? 0 : 1;
    teams_[target.listedTeam_].push_back(&target);
}

void AiService::removeTarget(AiTarget& target) {
    dropFrom(targets_, &target, stepping_);
    if (target.listedTeam_ >= 0) dropFrom(teams_[target.listedTeam_], &target, stepping_);
    target.listedTeam_ = -1;
    removedWhileStepping_ |= stepping_;
}

// One pass keeps the two smallest squared distances. With 25, 9 and 16 in list order, 25 leads
// first, 9 pushes it to second place, then 16 replaces it, leaving 9 and 16. Only the first n
// entries of out may be read.
int AiService::nearestHostiles(int team, const Vec3& from, const AiTarget* skip, AiTarget* out[2]) const {
    float best[2] = {1e30f, 1e30f};
    int n = 0;
    // Team A looks through team B's list and the other way round (relisted each frame).
    for (AiTarget* t : teams_[team == 0 ? 1 : 0]) {
        // The team is compared again because a target that changed sides stays in its old list
        // until the next frame relists it.
        if (!t || t == skip || t->team == team || !t->fighting()) continue;
        Vec3 d = t->gameObject().position() - from;
        float d2 = glm::dot(d, d);
        if (d2 < best[0]) {
            best[1] = best[0];
            out[1] = out[0];
            best[0] = d2;
            out[0] = t;
            n = std::min(n + 1, 2);
        } else if (d2 < best[1]) {
            best[1] = d2;
            out[1] = t;
            n = 2;
        }
    }
    return n;
}

bool AiService::takeRays(int count) {
    if (raysLeft_ < count) return false;
    raysLeft_ -= count;
    raysCast_ += count;
    return true;
}

void AiService::onFrame(World&, float dt) {
    // Unspent rays do not carry over to the next frame.
    raysLeft_ = rayBudget;
    // A team written straight into the field (scene code, scripts) moves its target here.
    for (AiTarget* t : targets_) {
        int want = t->team == 0 ? 0 : 1;
        if (t->listedTeam_ == want) continue;
        // Erasing directly is fine here because stepping_ is not set yet and no index runs over
        // the team lists.
        if (t->listedTeam_ >= 0) std::erase(teams_[t->listedTeam_], t);
        t->listedTeam_ = want;
        teams_[want].push_back(t);
    }
    stepping_ = true;
    // Indexes: a think may add brains (a soldier spawned by a hit) or remove them (one killed).
    for (size_t i = 0; i < brains_.size(); ++i) {
        AiBrain* b = brains_[i];
        if (!b || !b->enabled()) continue;
        if (timeThinks) {
            auto t0 = std::chrono::steady_clock::now();
            b->think(*this, dt);
            // The slot no longer holds b when its own think removed it, and b must not be touched
            // then. A paused frame (dt 0) does not advance the stuck clock.
            if (brains_[i] == b && dt > 0.0f) unstick(*b, dt);
            long ns = long(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
            slowestThinkNanos = std::max(slowestThinkNanos, ns);
            ++thinksTimed;
            thinksOver100us += ns > 100000;
            continue;
        }
        b->think(*this, dt);
        if (brains_[i] == b && dt > 0.0f) unstick(*b, dt);
    }
    stepping_ = false;
    if (removedWhileStepping_) {
        std::erase(brains_, nullptr);
        std::erase(targets_, nullptr);
        for (auto& list : teams_) std::erase(list, nullptr);
        removedWhileStepping_ = false;
    }
}

// ---------------------------------------------------------------- cover

bool AiService::claimedByOther(const AiBrain& brain, const Vec3& point) const {
    // The brain's own claim does not count, so it may choose a point close to the one it already
    // holds.
    for (const Claim& c : claims_)
        if (c.brain != &brain && glm::length(c.point - point) < kClaimRadius) return true;
    return false;
}

void AiService::releaseCover(const AiBrain& brain) {
    std::erase_if(claims_, [&](const Claim& c) { return c.brain == &brain; });
}

bool AiService::claimCover(AiBrain& brain, const Vec3& threatEye, const AiTarget* threat, Vec3& point) {
    NavigationService* nav = world_.service<NavigationService>();
    PhysicsWorld* physics = world_.service<PhysicsWorld>();
    if (!nav || !physics || !nav->hasNavMesh()) return false;
    // All six rays are charged before a candidate is drawn, so candidates skipped below still cost
    // theirs. A default budget of 48 covers at most eight such searches a frame.
    if (!takeRays(kCoverCandidates)) return false;
    const Vec3 here = brain.gameObject().position();
    float best = 1e30f;
    bool found = false;
    for (int i = 0; i < kCoverCandidates; ++i) {
        Vec3 p;
        if (!nav->randomPointAround(here, kCoverRadius, world_.random(), p) || claimedByOther(brain, p)) continue;
        // Prefer near points, and points away from the threat rather than towards it.
        float cost = glm::length(p - here) + 0.5f * std::max(0.0f, glm::length(here - threatEye) - glm::length(p - threatEye));
        // Testing the cost before the ray means only a candidate that would beat the best so far
        // is cast. For example, 4 m of walking that ends 3 m nearer the threat costs 4 + 0.5 * 3 =
        // 5.5, while 4 m straight away from it costs 4.
        if (cost >= best) continue;
        Vec3 chest = p + kUp * kChest;
        Vec3 to = chest - threatEye;
        float dist = glm::length(to);
        if (dist < 1e-3f) continue;
        RaycastHit hit;
        const SceneObject* skip = threat ? &threat->gameObject() : nullptr;
        // Soldiers do not hide behind each other: only the level counts.
        LayerMask level = kAllLayers & ~LayerMask((1u << 14) | (1u << 15) | (1u << 2) | (1u << 5));
        // The blocker must stand at least 0.4 m in front of the chest. At a distance of 10 m a hit
        // at 9.5 hides the point, one at 9.7 does not.
        if (!physics->raycastSkipping(threatEye, to / dist, hit, skip, dist, level) || hit.distance > dist - 0.4f) continue;
        best = cost;
        point = p;
        found = true;
    }
    if (!found) return false;
    // Dropping the old claim first keeps one claim per brain. A failed search returns before this,
    // so the earlier claim survives it.
    releaseCover(brain);
    claims_.push_back({&brain, point});
    return true;
}

// ---------------------------------------------------------------- stuck recovery

void AiService::unstick(AiBrain& b, float dt) {
    NavAgent* agent = b.agent();
    if (!agent || !b.wantsToMove()) {
        b.stuckLevel_ = 0;
        return;
    }
    SceneObject& o = b.gameObject();
    NavigationService* nav = world_.service<NavigationService>();
    if ((b.stuckClock_ += dt) < kStuckWindow) return;
    b.stuckClock_ = 0.0f;
    const Vec3 here = o.position();
    // Height is left out, so only movement over the ground counts as progress.
    const float progress = glm::length(Vec3(here.x - b.stuckFrom_.x, 0, here.z - b.stuckFrom_.z));
    b.stuckFrom_ = here;
    const bool offMesh = !agent->isOnNavMesh();
    // The increment below turns this 2 into 3, which passes both repath branches and reaches the
    // warp.
    if (offMesh) b.stuckLevel_ = 2;  // no path can start there: straight to the warp
    else if (progress >= kStuckProgress || agent->pathPending()) {
        b.stuckLevel_ = 0;
        return;
    }
    // Standing at the goal is not stuck.
    if (!offMesh && agent->hasPath() && agent->remainingDistance() < 0.6f) return;
    // Each window without progress climbs one step: the same goal again after 2 s, a new
    // destination after 4 s, the warp after 6 s. Progress or a pending path starts the climb over.
    ++b.stuckLevel_;
    if (b.stuckLevel_ == 1 && agent->isOnNavMesh()) {
        ++repaths_;
        agent->setDestination(b.goal_);
    } else if (b.stuckLevel_ == 2 && agent->isOnNavMesh()) {
        ++repaths_;
        b.pickNewDestination();
    } else {
        Vec3 onMesh;
        // With no mesh within 10 m the soldier stays where it is, and the level reset below lets a
        // later window try again.
        if (nav && nav->samplePosition(here, 10.0f, onMesh)) {
            if (!b.warnedWarp_)
                world_.log().warning(fmt::format("{}: stuck at ({}, {}, {}); moved to the navigation mesh", b.describe(),
                                                 formatNumber(here.x), formatNumber(here.y), formatNumber(here.z)));
            b.warnedWarp_ = true;
            ++warps_;
            // Nudged a little when already on the mesh, so the crowd places it afresh.
            o.setPosition(onMesh + kUp * agent->baseOffset);
            agent->setDestination(b.goal_);
        }
        b.stuckLevel_ = 0;
    }
}

}  // namespace fps
