/*
 * Owns the navigation mesh of the running scene and moves the registered agents over it with a
 * Detour crowd. A scene load reads the settings, gathers the static geometry, and takes a baked
 * mesh or builds one; either way adoptMesh replaces the mesh, the path query and the crowd
 * together and places the agents again. In a frame, prepare carries changes from the objects into
 * the crowd, the crowd steps, and follow writes the results back to the objects. The point, path
 * and ray queries share the same mesh and filter but leave the crowd alone.
 */
#include "engine/navigation/NavigationService.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/StaticGeometry.h"
#include "engine/physics/PrimitiveMesh.h"
#include "engine/physics/WorldBounds.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

// Detour allocates with its own allocator, so the query and the crowd must go back through
// Detour's free functions and not through delete.
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

constexpr float kMaxAgentRadius = 1.0f;  ///< larger agents are treated as this big
// Floor for the stopping distance of a braking agent: with a stoppingDistance of 0 it would
// otherwise have to hit the target exactly.
constexpr float kArriveDistance = 0.05f;
// Bounds both the polygons of a path and its corners; the buffers handed to Detour must be at
// least this long.
constexpr int kMaxPathCorners = 256;
/// How far from an agent or a destination the mesh is looked for.
const float kNearExtents[3] = {2.0f, 4.0f, 2.0f};
// Fallback for destinations only. Extents are half sizes, so this looks through a box 100 m wide;
// a start or an agent must be within the near box.
const float kFarExtents[3] = {50.0f, 50.0f, 50.0f};

// Relies on x, y and z lying next to each other as floats, which is how Detour reads a point.
const float* ptr(const Vec3& v) { return &v.x; }
Vec3 vec(const float* f) { return Vec3(f[0], f[1], f[2]); }

/// Detour draws random points through a plain function: the generator of the call in progress.
thread_local Random* drawFrom = nullptr;
// Detour expects draws below 1, hence the cap. The callback takes no argument, which is why the
// generator has to come from drawFrom.
float drawUnit() { return drawFrom ? std::min(drawFrom->value(), 0.99999f) : 0.5f; }

// States in which a path was asked for but is not there yet; follow must not test for arrival
// during them.
bool pendingState(unsigned char s) {
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// The state behind the service. The mesh is declared before the query and the crowd, which point
// into it, so that destruction in reverse order takes them down first. A registered agent with
// crowdIndex_ below 0 is known here but has no place in the crowd; prepare keeps trying to give it
// one.
struct NavigationService::Impl {
    World& world;
    int maxAgents;
    NavMeshSettings settings;
    NavMeshPtr mesh;
    int polygons = 0;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<NavAgent*> agents;  ///< registered (active and enabled); they remove themselves
    std::vector<Ref<NavAgent>> frameAgents;  ///< the frame's copy of `agents`, kept to reuse its memory
    // Scratch memory written by const methods, so two threads must not call remainingDistance on
    // the same service at once.
    mutable std::vector<float> straight = std::vector<float>(kMaxPathCorners * 3);  ///< remainingDistance's corners
    mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathCorners);

    // With these flags a polygon passes the filter if it has at least one flag bit set; one with
    // flags of 0 is still refused.
    Impl(World& w, int max) : world(w), maxAgents(max) {
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }

    // Replaces the mesh and what depends on it; a build without a mesh clears the service and
    // gives false. Agents stay registered throughout. They leave the old crowd first, while their
    // indices still mean something, and those with an unfinished path ask for it again once placed
    // on the new mesh.
    bool adoptMesh(NavMeshBuild build) {
        for (NavAgent* a : agents) unplace(*a);
        // The crowd and the query hold pointers into the old mesh, so both must be gone before the
        // assignment below frees it.
        crowd.reset();
        query.reset();
        mesh = std::move(build.mesh);
        polygons = build.polygons;
        if (!mesh) return false;
        query.reset(dtAllocNavMeshQuery());
        crowd.reset(dtAllocCrowd());
        // 4096 is the number of nodes a path search may open; a search that runs out ends with a
        // partial path.
        if (dtStatusFailed(query->init(mesh.get(), 4096)) || !crowd->init(maxAgents, kMaxAgentRadius, mesh.get())) {
            world.log().error("navigation: out of memory for the path search or the crowd");
            crowd.reset();
            query.reset();
            mesh.reset();
            return false;
        }
        // One avoidance profile for everyone: 11 velocity samples per agent keeps fifty agents near
        // 0.2 ms a step; fewer samples or a shorter query range let two walkers meeting head on in
        // a passage lock up (see docs/performance-physics.md).
        dtObstacleAvoidanceParams p;
        // Starts from the crowd's present profile, so the fields not set here keep Detour's
        // values. The 11 samples are 5 divisions times 2 rings plus the centre, and a depth of 1
        // makes a single pass over them.
        std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &p);
        for (NavAgent* a : agents) place(*a);
        return true;
    }

    /// An agent's crowd settings; avoidance is asked for only while others were near last frame, so
    /// a lone walker does not pay for sampling velocities.
    dtCrowdAgentParams paramsOf(const NavAgent& a, bool crowded = true) const {
        // Limits are applied to the copy, never to the agent's own fields. The two ranges grow
        // with the radius: 0.5 m looks 4 m around for neighbours and 7.5 m ahead for shortcuts.
        dtCrowdAgentParams ap{};
        ap.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
        ap.height = std::max(a.height, 0.1f);
        ap.maxAcceleration = std::max(a.acceleration, 0.01f);
        // A stopped agent stays in the crowd with its target and only loses its speed, so it can
        // go on without a new path search.
        ap.maxSpeed = a.isStopped() ? 0.0f : std::max(a.speed, 0.0f);
        ap.collisionQueryRange = ap.radius * 8.0f;
        ap.pathOptimizationRange = ap.radius * 15.0f;
        ap.separationWeight = 2.0f;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                         (crowded ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
        ap.obstacleAvoidanceType = 0;
        ap.queryFilterType = 0;
        return ap;
    }

    // Finds the closest point of the mesh within a box around p. Success is judged by the polygon
    // reference, which is zeroed first because Detour also reports success when the box is empty.
    // On failure the point is left as it was.
    bool nearest(const Vec3& p, const float* extents, dtPolyRef& ref, Vec3& on) const {
        if (!query) return false;
        ref = 0;
        float pt[3];
        query->findNearestPoly(ptr(p), extents, &filter, &ref, pt);
        if (!ref) return false;
        on = vec(pt);
        return true;
    }

    /// Puts the agent into the crowd at its object's position.
    bool place(NavAgent& a) {
        // An agent already in the crowd counts as success, so calling this twice does not add it
        // twice.
        if (!crowd || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
        SceneObject& o = a.gameObject();
        // The object stands baseOffset above the mesh; follow adds the same offset back when it
        // writes the position.
        Vec3 feet = o.position() - kUp * a.baseOffset;
        dtPolyRef ref;
        Vec3 on;
        if (!nearest(feet, kNearExtents, ref, on)) {
            // prepare retries an unplaced agent each frame, so the flag limits the log to one
            // warning until a placement succeeds. A full crowd shares the flag.
            if (!a.warnedOffMesh_)
                world.log().warning(fmt::format("{}: not on the navigation mesh at ({}, {}, {})", a.describe(),
                                                formatNumber(feet.x), formatNumber(feet.y), formatNumber(feet.z)));
            a.warnedOffMesh_ = true;
            return false;
        }
        dtCrowdAgentParams ap = paramsOf(a);
        int idx = crowd->addAgent(ptr(on), &ap);
        if (idx < 0) {
            if (!a.warnedOffMesh_) world.log().warning(a.describe() + ": the navigation crowd is full");
            a.warnedOffMesh_ = true;
            return false;
        }
        a.crowdIndex_ = idx;
        a.warnedOffMesh_ = false;
        // A path the agent had goes on from its new place.
        if (a.hasPath_ && !a.arrived_) a.destinationDirty_ = true;
        return true;
    }

    // Leaves hasPath_ and the destination alone, so that a later place can take the journey up
    // again. Must run before the crowd is reset, or the slot is not given back.
    void unplace(NavAgent& a) {
        if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
        a.pending_ = false;
    }

    // Needs an agent that is already in the crowd. The flag is cleared before the search, so a
    // destination with no mesh near it is reported once and not again each frame.
    void requestPath(NavAgent& a) {
        a.destinationDirty_ = false;
        dtPolyRef ref;
        Vec3 on;
        if (!nearest(a.destination_, kNearExtents, ref, on) && !nearest(a.destination_, kFarExtents, ref, on)) {
            world.log().warning(fmt::format("{}: no navigation mesh near the destination ({}, {}, {})", a.describe(),
                                            formatNumber(a.destination_.x), formatNumber(a.destination_.y),
                                            formatNumber(a.destination_.z)));
            a.hasPath_ = false;
            a.pending_ = false;
            return;
        }
        crowd->requestMoveTarget(a.crowdIndex_, ref, ptr(on));
        // Keeps the point on the mesh, not the one asked for: distances are measured to a place
        // the agent can stand on.
        a.target_ = on;
        a.hasPath_ = true;
        a.pending_ = true;
        a.arrived_ = false;
    }

    // Brings the crowd up to date with the object before the step: placement first, then
    // parameters, then the path request, since the later steps need a valid crowd index.
    void prepare(NavAgent& a) {
        if (a.crowdIndex_ < 0 && !place(a)) return;
        SceneObject& o = a.gameObject();
        // The version is a cheap first test; only when it differs is the position compared. follow
        // stores the version after its own writes, so a difference here means that something else
        // touched the object.
        if (o.poseVersion() != a.poseVersion_) {
            // Moved by code (a rotation alone does not count): start again from there.
            if (glm::length(o.position() - a.placedAt_) > 1e-3f) {
                // The crowd keeps its own position, so a moved agent is taken out and added anew;
                // place then marks an unfinished path for a new request, served at the end of this
                // same call.
                unplace(a);
                if (!place(a)) return;
            }
            a.poseVersion_ = o.poseVersion();
        }
        const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
        // The neighbour count comes from the last crowd step, so avoidance switches on one frame
        // after somebody comes near.
        dtCrowdAgentParams want = paramsOf(a, ag->nneis > 0);
        // Ranges need no test of their own, because they follow from the radius.
        if (want.radius != ag->params.radius || want.height != ag->params.height ||
            want.maxSpeed != ag->params.maxSpeed || want.maxAcceleration != ag->params.maxAcceleration ||
            want.updateFlags != ag->params.updateFlags)
            crowd->updateAgentParameters(a.crowdIndex_, &want);
        if (a.destinationDirty_) requestPath(a);
    }

    // Clears the velocities as well as the target, so the agent stands at once and does not coast
    // on. hasPath_ stays set; arrived_ is what keeps place from asking for the path again.
    void arrive(NavAgent& a) {
        crowd->resetMoveTarget(a.crowdIndex_);
        dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        a.arrived_ = true;
    }

    // Reads the crowd's result for one agent: path state first, then arrival, then position and
    // rotation of the object.
    void follow(NavAgent& a, float dt) {
        if (a.crowdIndex_ < 0) return;
        const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
        unsigned char state = ag->targetState;
        a.pending_ = a.hasPath_ && pendingState(state);
        if (state == DT_CROWDAGENT_TARGET_FAILED) {
            a.hasPath_ = false;
            a.pending_ = false;
        }
        // Where the destination cannot be reached, the crowd ends the path at the closest point it
        // can; taking that over lets the agent arrive there.
        if (state == DT_CROWDAGENT_TARGET_VALID) a.target_ = vec(ag->corridor.getTarget());
        Vec3 pos = vec(ag->npos);
        if (a.hasPath_ && !a.arrived_ && !a.pending_ &&
            (state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_VELOCITY)) {
            // The distance below is a straight line, which could be short through a wall. Arrival
            // therefore counts only once the end of the path is among the next corners, or when
            // the agent is already being steered by velocity.
            bool lastLeg = state == DT_CROWDAGENT_TARGET_VELOCITY ||
                           (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END));
            float d = glm::length(a.target_ - pos);
            if (lastLeg) {
                float speed = std::max(a.speed, 0.0f);
                // Without braking the agent arrives at full speed, so the limit is at least the
                // length of one step: 3.5 m/s at 0.02 s gives about 0.07 m. A smaller limit could
                // be stepped over. A distance of 0 also ends here, which keeps the division
                // further down away from zero.
                if (a.autoBraking) {
                    if (d <= std::max(a.stoppingDistance, kArriveDistance)) arrive(a);
                } else if (d <= std::max(a.stoppingDistance, speed * dt * 1.01f)) {
                    arrive(a);
                } else if (d < 2.0f * ag->params.radius && !a.isStopped()) {
                    // The crowd slows down over the last two radii; keep the pace instead.
                    Vec3 v = (a.target_ - pos) / d * speed;
                    // This swaps the path target for a velocity, and the state changes with it;
                    // lastLeg counts that state too, so the next frames keep testing for arrival
                    // and aim again at target_.
                    crowd->requestMoveVelocity(a.crowdIndex_, ptr(v));
                }
            }
        }
        SceneObject& o = a.gameObject();
        o.setPosition(pos + kUp * a.baseOffset);
        Vec3 vel = vec(ag->vel);
        // The value compared is a squared speed, so below 0.1 m/s the agent keeps its facing and
        // does not twitch with small pushes.
        if (a.updateRotation && vel.x * vel.x + vel.z * vel.z > 0.01f) {
            Vec3 f = o.forward();
            float yaw = glm::degrees(std::atan2(f.x, f.z));
            float want = glm::degrees(std::atan2(vel.x, vel.z));
            // At 120 degrees a second and a step of 0.02 s the turn is at most 2.4 degrees.
            float turn = std::clamp(deltaAngle(yaw, want), -a.angularSpeed * dt, a.angularSpeed * dt);
            // The first form sets a pure yaw and drops any tilt; the second turns the present
            // rotation about the world's up axis and keeps it.
            if (a.updateUpAxis) o.setRotation(quatFromEuler(Vec3(0, yaw + turn, 0)));
            else o.setRotation(glm::angleAxis(glm::radians(turn), kUp) * o.rotation());
        }
        // Read back after both writes, so that prepare does not take them for a move by other code
        // and place the agent again.
        a.placedAt_ = o.position();
        a.poseVersion_ = o.poseVersion();
    }
};

NavigationService::NavigationService(World& world, int maxAgents)
    : impl_(std::make_unique<Impl>(world, std::max(1, maxAgents))) {}

// Agents may outlive the service. Their marks are cleared here; the slots themselves go with the
// crowd.
NavigationService::~NavigationService() {
    for (NavAgent* a : impl_->agents) {
        a->crowdIndex_ = -1;
        a->registered_ = false;
    }
}

void NavigationService::onSceneLoaded(World& world, const SceneSettings& settings) {
    NavMeshSettings s = NavMeshSettings::fromScene(settings, world.scenes().activeSceneName(), world.log());
    if (!s.enabled) {
        // Stored even though nothing is built, so settings() tells of this scene and not the one
        // before.
        impl_->settings = s;
        clear();
        return;
    }
    buildFromScene(s);
}

// Gives true only if a mesh is in use afterwards. Any other outcome also removes the previous
// mesh, so agents never walk on the geometry of an earlier scene.
bool NavigationService::buildFromScene(const NavMeshSettings& settings) {
    const std::string& scene = impl_->world.scenes().activeSceneName();
    StaticGeometry geometry = gatherStaticGeometry(impl_->world, settings, scene);
    impl_->settings = settings;
    if (geometry.colliders == 0) {
        clear();
        return false;
    }
    if (settings.baked) {
        // Baked ahead by the level generator from this geometry: read, not rebuilt.
        const std::string path = bakedNavMeshPath(impl_->world.scenes().contentDir(), scene);
        // The geometry is gathered even for a baked scene because the lookup needs its hash, taken
        // together with the settings.
        BakedLookup baked = lookUpBakedNavMesh(path, geometryHash(geometry.soup, settings));
        if (baked.mesh) {
            NavMeshBuild build;
            build.mesh = std::move(baked.mesh);
            build.polygons = baked.polygons;
            return impl_->adoptMesh(std::move(build));
        }
        impl_->world.log().warning(fmt::format("navigation: scene {}: no baked mesh to use ({}); built at load, run "
                                               "tools/levelgen to bake it",
                                               scene, baked.why));
    }
    NavMeshBuild build = buildNavMesh(geometry.soup, settings);
    if (!build.mesh) {
        impl_->world.log().warning(fmt::format("navigation: no mesh for scene {} from {} colliders: {}", scene,
                                               geometry.colliders, build.error));
    }
    // Also called with a failed build: the empty mesh clears the old one and yields false.
    return impl_->adoptMesh(std::move(build));
}

// Always builds, whatever settings.baked says. Triangles left out are reported even when the rest
// give a good mesh.
bool NavigationService::buildFromTriangles(const TriangleSoup& triangles, const NavMeshSettings& settings) {
    impl_->settings = settings;
    NavMeshBuild build = buildNavMesh(triangles, settings);
    if (build.outsideTriangles > 0)
        impl_->world.log().error(fmt::format("navigation: {} triangle{} outside the world (±{} km) {} left out",
                                             build.outsideTriangles, build.outsideTriangles == 1 ? "" : "s",
                                             kWorldLimit / 1000.0f, build.outsideTriangles == 1 ? "is" : "are"));
    if (!build.mesh) impl_->world.log().warning("navigation: no mesh: " + build.error);
    return impl_->adoptMesh(std::move(build));
}

void NavigationService::clear() { impl_->adoptMesh(NavMeshBuild{}); }
bool NavigationService::hasNavMesh() const { return impl_->mesh != nullptr; }
int NavigationService::polygonCount() const { return impl_->polygons; }
const NavMeshSettings& NavigationService::settings() const { return impl_->settings; }
// This pointer and the crowd's are null without a mesh and are valid only until the next build or
// clear.
dtNavMesh* NavigationService::navMesh() const { return impl_->mesh.get(); }
dtCrowd* NavigationService::crowd() const { return impl_->crowd.get(); }

// The search box reaches further at its corners than the distance asked for, about 1.73 m for 1 m,
// so the result is measured again. onMesh is written only on success.
bool NavigationService::samplePosition(const Vec3& p, float maxDistance, Vec3& onMesh) const {
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    Vec3 on;
    if (!impl_->nearest(p, ext, ref, on) || glm::length(on - p) > maxDistance) return false;
    onMesh = on;
    return true;
}

// Searches the polygons between two snapped points, then pulls a straight line through them to get
// the corners. The list is emptied first and stays empty on failure.
bool NavigationService::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    dtPolyRef a, b;
    Vec3 pa, pb;
    if (!impl_->nearest(from, kNearExtents, a, pa)) return false;
    if (!impl_->nearest(to, kNearExtents, b, pb) && !impl_->nearest(to, kFarExtents, b, pb)) return false;
    std::vector<dtPolyRef> polys(kMaxPathCorners);
    int n = 0;
    // A partial path counts as success here. One cut off at 256 polygons looks the same as an
    // unreachable end and is treated alike.
    if (dtStatusFailed(impl_->query->findPath(a, b, ptr(pa), ptr(pb), &impl_->filter, polys.data(), &n, kMaxPathCorners)) ||
        n == 0)
        return false;
    // An unreachable end: walk to the closest point of the last polygon reached.
    if (polys[size_t(n - 1)] != b) impl_->query->closestPointOnPoly(polys[size_t(n - 1)], ptr(pb), &pb.x, nullptr);
    std::vector<float> verts(kMaxPathCorners * 3);
    int count = 0;
    impl_->query->findStraightPath(ptr(pa), ptr(pb), polys.data(), n, verts.data(), nullptr, nullptr, &count,
                                   kMaxPathCorners);
    // The first corner is the start as snapped to the mesh, not the point passed in.
    for (int i = 0; i < count; ++i) corners.push_back(vec(&verts[size_t(i) * 3]));
    return count > 0;
}

// The centre must be near the mesh. If no draw succeeds, point is left untouched and the result is
// false.
bool NavigationService::randomPointAround(const Vec3& center, float radius, Random& random, Vec3& point) const {
    dtPolyRef start;
    Vec3 on;
    if (!impl_->nearest(center, kNearExtents, start, on)) return false;
    // Must be set back to null before returning, since the generator belongs to the caller and may
    // not outlive this call.
    drawFrom = &random;
    // Detour picks a polygon touching the circle, then a point inside it: a large polygon can put
    // it well outside, so a few draws look for one within the radius before the nearest is kept.
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (int attempt = 0; attempt < 4; ++attempt) {
        dtPolyRef ref = 0;
        float pt[3];
        if (dtStatusFailed(impl_->query->findRandomPointAroundCircle(start, ptr(on), std::max(radius, 0.01f), &impl_->filter,
                                                                     drawUnit, &ref, pt)) ||
            !ref)
            continue;
        Vec3 p = vec(pt);
        // Height is left out, so a point up a slope is judged by its ground distance.
        float d = glm::length(Vec3(p.x - on.x, 0, p.z - on.z));
        if (d < best) {
            best = d;
            point = p;
            found = true;
        }
        if (d <= radius) break;
    }
    drawFrom = nullptr;
    // With a radius of 5 and the nearest draw 8 m off, the offset is scaled by 0.625. Snapping can
    // shift the result slightly, so the radius is not exact in this case.
    if (found && best > radius) {
        // Too far every time: pull the nearest draw back towards the centre and onto the mesh.
        point = on + (point - on) * (radius / best);
        dtPolyRef r;
        Vec3 snapped;
        if (impl_->nearest(point, kNearExtents, r, snapped)) point = snapped;
    }
    return found;
}

// Gives true when the way is blocked. A start off the mesh or a failed cast counts as blocked at
// the start, so callers get a usable stop point in each case.
bool NavigationService::meshRaycast(const Vec3& from, const Vec3& to, Vec3& stop) const {
    dtPolyRef start;
    Vec3 on;
    if (!impl_->nearest(from, kNearExtents, start, on)) {
        stop = from;
        return true;
    }
    float t = 0.0f;
    float normal[3];
    int n = 0;
    if (dtStatusFailed(impl_->query->raycast(start, ptr(on), ptr(to), &impl_->filter, &t, normal, impl_->polys.data(), &n,
                                             kMaxPathCorners))) {
        stop = on;
        return true;
    }
    if (t >= 1.0f) {  // FLT_MAX: reached the end
        stop = to;
        return false;
    }
    // t is the fraction of the way covered: 0.25 on an 8 m line stops after 2 m. Height is
    // interpolated along the line, not taken from the mesh.
    stop = on + (to - on) * t;
    return true;
}

// Each agent is prepared before the single crowd step, so that they avoid one another from current
// positions. With dt at 0 the step is skipped, but placements and path requests still go through.
void NavigationService::onFrame(World&, float dt) {
    if (!impl_->crowd) return;
    // A copy: a hook can deactivate agents while positions are written. Reused to spare the heap.
    auto& agents = impl_->frameAgents;
    agents.assign(impl_->agents.begin(), impl_->agents.end());
    for (auto& r : agents)
        if (NavAgent* a = r.get()) impl_->prepare(*a);
    if (dt > 0.0f) updateCrowd(dt);
    // Writing one agent's position can remove another, so both the reference and the registration
    // are tested just before use.
    for (auto& r : agents)
        if (NavAgent* a = r.get(); a && a->registered_) impl_->follow(*a, dt);
}

void NavigationService::updateCrowd(float dt) {
    if (impl_->crowd) impl_->crowd->update(dt, nullptr);
}

// The pose is noted before placing, so the first prepare does not see a move. An agent that finds
// no mesh stays on the list and is tried again in later frames.
void NavigationService::addAgent(NavAgent& agent) {
    impl_->agents.push_back(&agent);
    agent.poseVersion_ = agent.gameObject().poseVersion();
    agent.placedAt_ = agent.gameObject().position();
    impl_->place(agent);
}

void NavigationService::removeAgent(NavAgent& agent) {
    impl_->unplace(agent);
    auto& v = impl_->agents;
    v.erase(std::remove(v.begin(), v.end(), &agent), v.end());
}

// Gives the length along the path's corners: going 3 m and then 4 m round a right angle counts 7,
// not the direct 5. Until the path is valid, and after arrival, it is the straight distance to
// target_; an agent outside the crowd gives 0.
float NavigationService::remainingDistance(const NavAgent& a) const {
    if (!impl_->crowd || a.crowdIndex_ < 0) return 0.0f;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    Vec3 pos = vec(ag->npos);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::length(a.target_ - pos);
    std::vector<float>& verts = impl_->straight;
    int count = 0;
    impl_->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                   ag->corridor.getPathCount(), verts.data(), nullptr, nullptr, &count,
                                   kMaxPathCorners);
    float total = 0.0f;
    Vec3 prev = pos;
    for (int i = 0; i < count; ++i) {
        Vec3 v = vec(&verts[size_t(i) * 3]);
        total += glm::length(v - prev);
        prev = v;
    }
    return total;
}

Vec3 NavigationService::agentVelocity(const NavAgent& a) const {
    if (!impl_->crowd || a.crowdIndex_ < 0) return Vec3(0);
    return vec(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

// Touches the crowd only; the agent's own path flags are left as they are.
void NavigationService::resetPath(NavAgent& a) {
    if (impl_->crowd && a.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

}  // namespace fps
