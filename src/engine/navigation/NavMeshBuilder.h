#pragma once
// Recast: triangles in, a single-tile Detour navigation mesh out. Walkable triangles are those whose
// cross(b - a, c - a) points up within the agent's slope.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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

/// The tile Detour loads, as dtCreateNavMeshData writes it: what a bake stores and a load reads.
struct NavMeshData {
    std::vector<unsigned char> bytes;  ///< empty when nothing walkable was found or the build failed
    int polygons = 0;
    std::string error;
    int outsideTriangles = 0;
};

/// Voxelises the triangles inside the world's bounds into a tile. The same triangles and settings
/// give the same bytes, so a baked file can be regenerated and compared.
NavMeshData bakeNavMeshData(const TriangleSoup& triangles, const NavMeshSettings& settings);
/// Voxelises the triangles inside the world's bounds and builds the mesh.
NavMeshBuild buildNavMesh(const TriangleSoup& triangles, const NavMeshSettings& settings);
/// A mesh from a tile's bytes (copied: Detour owns its buffer). The tile is checked first (its
/// header, every section's size against `size`, the indices inside it): null and `error` set when
/// it is not one Detour can use safely.
NavMeshPtr navMeshFromData(const unsigned char* data, std::size_t size, std::string& error);

}  // namespace fps
