// Loading a tile from bytes that came from disk. Detour trusts a tile's header: its counts say where
// each section lies, and its indices are followed without a bound. A truncated or damaged file would
// be read past its end, so every count is checked against the size and every index against its
// section before Detour sees the bytes.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>

#include "engine/navigation/NavMeshBuilder.h"

namespace fps {

namespace {

/// Far above a level's tile; a count past it is a damaged header, not a big level.
constexpr std::int64_t kMaxCount = 1 << 22;

std::int64_t aligned(std::int64_t bytes) { return (bytes + 3) & ~std::int64_t(3); }

struct Sections {
    std::int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, total;
};

Sections sectionsOf(const dtMeshHeader& h) {
    Sections s{};
    s.verts = aligned(std::int64_t(sizeof(float)) * 3 * h.vertCount);
    s.polys = aligned(std::int64_t(sizeof(dtPoly)) * h.polyCount);
    s.links = aligned(std::int64_t(sizeof(dtLink)) * h.maxLinkCount);
    s.detailMeshes = aligned(std::int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount);
    s.detailVerts = aligned(std::int64_t(sizeof(float)) * 3 * h.detailVertCount);
    s.detailTris = aligned(std::int64_t(4) * h.detailTriCount);
    s.bvTree = aligned(std::int64_t(sizeof(dtBVNode)) * h.bvNodeCount);
    s.offMesh = aligned(std::int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    s.total = aligned(sizeof(dtMeshHeader)) + s.verts + s.polys + s.links + s.detailMeshes + s.detailVerts +
              s.detailTris + s.bvTree + s.offMesh;
    return s;
}

bool finite(const float* v, std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

/// Why the tile cannot be used, or empty. `data` is 4-aligned (a copy in Detour's own buffer).
std::string tileFault(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return fmt::format("{} bytes, shorter than a tile header", size);
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return "not a Detour tile (wrong magic number)";
    if (h.version != DT_NAVMESH_VERSION) return fmt::format("Detour tile version {}, not {}", h.version, DT_NAVMESH_VERSION);
    if (h.x != 0 || h.y != 0 || h.layer != 0) return "not the single tile of a level";
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > kMaxCount) return fmt::format("a section count of {} in the header", count);
    if (h.polyCount == 0 || h.vertCount == 0) return "a tile without polygons";
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "off-mesh links, which a bake never writes";
    if (h.detailMeshCount != h.polyCount) return "detail meshes that do not match the polygons";
    if (!finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor)) return "bounds that are not numbers";
    const Sections s = sectionsOf(h);
    if (s.total != std::int64_t(size))
        return fmt::format("{} bytes where the header gives {} (truncated or damaged)", size, s.total);

    const unsigned char* at = data + aligned(sizeof(dtMeshHeader));
    const float* verts = reinterpret_cast<const float*>(at);
    at += s.verts;
    const dtPoly* polys = reinterpret_cast<const dtPoly*>(at);
    at += s.polys + s.links;
    const dtPolyDetail* details = reinterpret_cast<const dtPolyDetail*>(at);
    at += s.detailMeshes;
    const float* detailVerts = reinterpret_cast<const float*>(at);
    at += s.detailVerts;
    const unsigned char* detailTris = at;
    at += s.detailTris;
    const dtBVNode* nodes = reinterpret_cast<const dtBVNode*>(at);

    if (!finite(verts, 3 * std::int64_t(h.vertCount)) || !finite(detailVerts, 3 * std::int64_t(h.detailVertCount)))
        return "vertices that are not numbers";
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
            return fmt::format("polygon {} has {} corners", i, p.vertCount);
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return fmt::format("polygon {} names vertex {} of {}", i, p.verts[j], h.vertCount);
            const unsigned short n = p.neis[j];
            if (!(n & DT_EXT_LINK) && n > h.polyCount) return fmt::format("polygon {} names neighbour {}", i, n);
        }
        const dtPolyDetail& d = details[i];
        if (std::int64_t(d.vertBase) + d.vertCount > h.detailVertCount ||
            std::int64_t(d.triBase) + d.triCount > h.detailTriCount)
            return fmt::format("the detail mesh of polygon {} reaches past its section", i);
        // Detour's nearest point outside a polygon walks the boundary edges of its detail
        // triangles and has none to start from without one (it would read through a null).
        bool boundary = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = detailTris + (std::int64_t(d.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount)
                    return fmt::format("the detail mesh of polygon {} names a corner it does not have", i);
            for (int edge = 0; edge < 3; ++edge) boundary |= (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
        }
        if (!boundary) return fmt::format("the detail mesh of polygon {} has no boundary edge", i);
    }
    // A query walks the tree in order and jumps over a branch by its escape index.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int n = nodes[i].i;
        if (n >= h.polyCount) return fmt::format("bounding node {} names polygon {}", i, n);
        if (n < 0 && std::int64_t(i) - n > h.bvNodeCount) return fmt::format("bounding node {} skips past the tree", i);
    }
    return {};
}

}  // namespace

NavMeshPtr navMeshFromData(const unsigned char* data, std::size_t size, std::string& error) {
    if (size > std::size_t(kMaxCount) * 64) {
        error = fmt::format("a tile of {} bytes", size);
        return nullptr;
    }
    // Detour frees the tile with dtFree when the mesh goes: the buffer must come from dtAlloc.
    auto* copy = static_cast<unsigned char*>(dtAlloc(size > 0 ? size : 1, DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory for the tile";
        return nullptr;
    }
    if (size > 0) std::memcpy(copy, data, size);
    error = tileFault(copy, size);
    if (!error.empty()) {
        dtFree(copy);
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(copy, int(size), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    return mesh;
}

}  // namespace fps
