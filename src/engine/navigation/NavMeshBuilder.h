#pragma once
// Recast: triangles in, a single-tile Detour navigation mesh out. Walkable triangles are those whose
// cross(b - a, c - a) points up within the agent's slope.
#include <memory>
#include <string>

#include "engine/navigation/NavMeshSettings.h"

class dtNavMesh;

namespace fps {

struct TriangleSoup;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshBuild {
    NavMeshPtr mesh;       ///< null when nothing walkable was found or the build failed
    int polygons = 0;
    std::string error;     ///< why there is no mesh
    int outsideTriangles = 0;  ///< left out for reaching outside the world's bounds
};

/// Voxelises the triangles inside the world's bounds and builds the mesh.
NavMeshBuild buildNavMesh(const TriangleSoup& triangles, const NavMeshSettings& settings);

}  // namespace fps
