#pragma once
// The soldiers' shared services: the registry of brains and targets, one think per brain per
// frame, a cap on the sight and cover rays cast per frame, the cover points claimed, and stuck
// recovery (a new path after 2 s with under 0.3 m of progress, then a new destination, then a warp
// to the nearest navigation-mesh point with one warning). Nothing here allocates per frame once
// the registry has grown to the scene's size.
#include <memory>
#include <vector>

#include "platform/EngineService.h"
#include "platform/Math.h"

namespace fps {

class World;
class AiBrain;
class AiTarget;

class AiService final : public EngineService {
public:
    /// Rays one frame may cast for sight and cover, over all soldiers.
    static constexpr int kDefaultRayBudget = 48;
    /// Stuck recovery: the window and the progress that counts as moving.
    static constexpr float kStuckWindow = 2.0f;
    static constexpr float kStuckProgress = 0.3f;
    /// Two cover points closer than this are one.
    static constexpr float kClaimRadius = 1.2f;

    explicit AiService(World& world) : world_(world) {}
    /// The world's service; made on first use (install it at world setup: made inside another
    /// service's step it would change the list being stepped).
    static AiService& of(World& world);

    void onFrame(World& world, float dt) override;

    // ---- registry ----
    void addBrain(AiBrain& brain);
    void removeBrain(AiBrain& brain);
    void addTarget(AiTarget& target);
    void removeTarget(AiTarget& target);
    /// Every registered target (both teams).
    const std::vector<AiTarget*>& targets() const { return targets_; }
    const std::vector<AiBrain*>& brains() const { return brains_; }

    /// Up to two live hostile targets of `team` nearest to `from`, nearest first; returns how many.
    int nearestHostiles(int team, const Vec3& from, const AiTarget* skip, AiTarget* out[2]) const;

    // ---- rays ----
    int rayBudget = kDefaultRayBudget;
    /// Takes `count` rays from this frame's budget; false (nothing taken) when too few are left.
    bool takeRays(int count);
    int raysLeft() const { return raysLeft_; }
    /// Rays cast so far (benchmarks and tests watch it).
    long raysCast() const { return raysCast_; }

    // ---- cover ----
    /// A reachable navigation-mesh point near the brain, not claimed by another, whose line from
    /// `threatEye` is blocked at chest height; claims it. False when none was found (or the frame's
    /// rays ran out: ask again next frame).
    bool claimCover(AiBrain& brain, const Vec3& threatEye, const AiTarget* threat, Vec3& point);
    void releaseCover(const AiBrain& brain);
    bool claimedByOther(const AiBrain& brain, const Vec3& point) const;

    // ---- measuring (benchmarks) ----
    /// Times each soldier's think when set; the slowest one so far in nanoseconds.
    bool timeThinks = false;
    long slowestThinkNanos = 0;
    long thinksTimed = 0;
    long thinksOver100us = 0;

    // ---- stuck recovery ----
    long warps() const { return warps_; }
    long repaths() const { return repaths_; }

private:
    struct Claim {
        const AiBrain* brain;
        Vec3 point;
    };
    void unstick(AiBrain& brain, float dt);

    World& world_;
    std::vector<AiBrain*> brains_;
    std::vector<AiTarget*> targets_;
    /// The targets again by the team they had when listed (a team changed later is moved when
    /// next looked at): a soldier looks only through the other side's.
    std::vector<AiTarget*> teams_[2];
    std::vector<Claim> claims_;
    bool stepping_ = false;
    bool removedWhileStepping_ = false;
    int raysLeft_ = kDefaultRayBudget;
    long raysCast_ = 0;
    long warps_ = 0;
    long repaths_ = 0;
};

}  // namespace fps
