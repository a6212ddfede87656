#pragma once
// Navigation meshes baked ahead (content/navmesh/SCENE.bin, written by tools/levelgen): one Detour
// tile per distinct static geometry the scene can load with (a mission scene switches one of its
// levels on at load, and each level brings its own cover), found by the hash of that geometry.
//
// The file: one text line naming the scene (and the tool), then, in this machine's byte order,
// "FNAVMESH", the format version, the number of tiles, the settings they were built with, a table
// (geometry hash, checksum of the tile, offset, size, polygons) and the tiles, 4-byte aligned.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSettings.h"

namespace fps {

/// The format the game reads; a file of another version is stale.
inline constexpr std::uint32_t kBakedNavMeshVersion = 1;

struct BakedTile {
    std::uint64_t geometry = 0;  ///< geometryHash of what the tile was built from
    std::vector<unsigned char> bytes;
    int polygons = 0;
};

/// The file's bytes. Tiles are written in the order given; the same tiles give the same bytes.
std::string writeBakedNavMeshes(const std::string& scene, const NavMeshSettings& settings,
                                const std::vector<BakedTile>& tiles);

struct BakedLookup {
    enum class Result { Found, Missing, Stale, Damaged };
    Result result = Result::Missing;
    std::string why;  ///< for the warning when not found
    NavMeshPtr mesh;
    int polygons = 0;
};

/// The tile of `path` baked from `geometry`, loaded into a mesh. Never trusts the file: a short,
/// damaged or foreign one is Damaged, with the reason.
BakedLookup lookUpBakedNavMesh(const std::string& path, std::uint64_t geometry);
/// Same, from the file's bytes (`path` only names it in the reason).
BakedLookup lookUpBakedNavMesh(const std::string& path, const std::string& bytes, std::uint64_t geometry);

/// Where a scene's baked meshes lie under the content folder.
std::string bakedNavMeshPath(const std::string& contentDir, const std::string& scene);

}  // namespace fps
