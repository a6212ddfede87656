#pragma once
// What a navigation mesh is built from: the triangles of the static colliders of every active object
// (solid, enabled, without a RigidBody, not part of an agent or a character, on the scene's
// navLayers), in scene order. The level generator gathers them the same way to bake a scene's mesh,
// and the load compares the two by their hash.
#include <cstdint>
#include <string>

#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/PrimitiveMesh.h"

namespace fps {

class World;

struct StaticGeometry {
    TriangleSoup soup;
    int colliders = 0;
};

/// The world's static geometry now. A collider reaching outside the world's bounds is left out
/// with an error naming it and `sceneName`.
StaticGeometry gatherStaticGeometry(World& world, const NavMeshSettings& settings, const std::string& sceneName);

/// The bake's input in 64 bits: every vertex and index as stored, and the settings the mesh is built
/// with. Equal inputs give equal hashes on any run of the same build.
std::uint64_t geometryHash(const TriangleSoup& soup, const NavMeshSettings& settings);

/// FNV-1a over bytes, continuing from `hash` (the baked file's checksums use it too).
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace fps
