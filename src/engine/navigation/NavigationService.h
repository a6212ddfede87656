#pragma once
// The navigation engine service on Recast and Detour. When a scene has loaded it builds one
// navigation mesh from the static colliders of every active object (solid, enabled, without a
// RigidBody, on the scene's navLayers), sized for the agent in the scene's settings. Each frame
// it moves every NavAgent through one Detour crowd, so agents keep out of each other's way.
#include <memory>
#include <vector>

#include "engine/navigation/NavMeshSettings.h"
#include "platform/EngineService.h"
#include "platform/Math.h"

class dtNavMesh;
class dtCrowd;

namespace fps {

class World;
class NavAgent;
class Random;
struct TriangleSoup;

class NavigationService final : public EngineService {
public:
    explicit NavigationService(World& world, int maxAgents = 256);
    ~NavigationService() override;
    NavigationService(const NavigationService&) = delete;
    NavigationService& operator=(const NavigationService&) = delete;

    /// Builds the mesh for the new scene (or drops it when the scene has nothing to walk on).
    void onSceneLoaded(World& world, const SceneSettings& settings) override;
    /// Agents take their new destinations and settings, the crowd steps, objects follow.
    void onFrame(World& world, float dt) override;

    /// Builds the mesh from the static colliders now; false (and a warning) when none results.
    bool buildFromScene(const NavMeshSettings& settings);
    bool buildFromTriangles(const TriangleSoup& triangles, const NavMeshSettings& settings);
    void clear();
    bool hasNavMesh() const;
    int polygonCount() const;
    const NavMeshSettings& settings() const;

    /// The nearest point of the mesh within maxDistance of p.
    bool samplePosition(const Vec3& p, float maxDistance, Vec3& onMesh) const;
    /// The corners of a path from → to (ending at the nearest reachable point); false if none.
    bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    /// A random point of the mesh, reachable from the polygon under `center`, within `radius` of it
    /// (drawn from `random`); false when `center` is off the mesh.
    bool randomPointAround(const Vec3& center, float radius, Random& random, Vec3& point) const;
    /// Walks the mesh surface from `from` straight towards `to`: true when a mesh edge (a wall, a
    /// drop) is in the way, with `stop` where the walk ended; false when the line is clear.
    bool meshRaycast(const Vec3& from, const Vec3& to, Vec3& stop) const;

    // ---- used by NavAgent ----
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    float remainingDistance(const NavAgent& agent) const;
    Vec3 agentVelocity(const NavAgent& agent) const;
    void resetPath(NavAgent& agent);

    /// The crowd step alone (benchmarks).
    void updateCrowd(float dt);
    dtNavMesh* navMesh() const;
    dtCrowd* crowd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fps
