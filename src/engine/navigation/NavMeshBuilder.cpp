/*
 * Runs Recast's voxel pipeline from triangles to the bytes of one Detour tile. bakeNavMeshData
 * drops the triangles outside the world, sizes the grid, voxelises and filters, then traces
 * regions and contours into polygons and packs them. Each step consumes the product of the one
 * before, so the order is fixed, and a failing step sets the error and returns with no bytes.
 * buildNavMesh bakes and then loads through navMeshFromData, the same loader that the lookup of
 * baked files uses.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PrimitiveMesh.h"
#include "engine/physics/WorldBounds.h"

namespace fps {

// The mesh comes from Detour's own allocator, so plain delete would not match it.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

/// Recast's intermediate products, freed whichever way the build ends.
struct Stages {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Stages() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

/// Keeps the voxel grid of very large levels within bounds by coarsening the cells.
constexpr long kMaxCells = 4'000'000;

/// The triangles that lie inside the world's bounds (NaN is outside), with only the corners they use:
/// a stray far corner would stretch the voxel grid. Empty, with `dropped` 0, when all of them do.
TriangleSoup leaveOutFarTriangles(const TriangleSoup& soup, int& dropped) {
    dropped = 0;
    // Takes the position of a triangle's first index. One corner outside rejects the whole
    // triangle, even when it crosses the bounds.
    auto inside = [&](size_t i) {
        for (size_t k = i; k < i + 3; ++k)
            if (!insideWorld(soup.vertices[size_t(soup.indices[k])])) return false;
        return true;
    };
    for (size_t i = 0; i + 2 < soup.indices.size(); i += 3) dropped += !inside(i);
    TriangleSoup kept;
    if (dropped == 0) return kept;
    // Maps old corner numbers to new ones, -1 meaning not copied yet. Kept triangles (7, 2, 9) and
    // (9, 2, 4) become (0, 1, 2) and (2, 1, 3), so shared corners stay shared.
    std::vector<int> renumbered(soup.vertices.size(), -1);
    for (size_t i = 0; i + 2 < soup.indices.size(); i += 3) {
        if (!inside(i)) continue;
        for (size_t k = i; k < i + 3; ++k) {
            int& n = renumbered[size_t(soup.indices[k])];
            if (n < 0) {
                n = int(kept.vertices.size());
                kept.vertices.push_back(soup.vertices[size_t(soup.indices[k])]);
            }
            kept.indices.push_back(n);
        }
    }
    return kept;
}

}  // namespace

NavMeshData bakeNavMeshData(const TriangleSoup& given, const NavMeshSettings& s) {
    NavMeshData out;
    const TriangleSoup kept = leaveOutFarTriangles(given, out.outsideTriangles);
    // Chosen by the count, not by whether `kept` is empty: it is empty both when nothing was
    // dropped and when everything was.
    const TriangleSoup& soup = out.outsideTriangles > 0 ? kept : given;
    if (soup.triangleCount() == 0) {
        out.error = out.outsideTriangles > 0 ? "every triangle lies outside the world" : "no static colliders to walk on";
        return out;
    }
    // Recast takes a flat float array, so this needs Vec3 to be exactly three packed floats.
    const float* verts = &soup.vertices[0].x;
    const int nverts = int(soup.vertices.size());
    const int* tris = soup.indices.data();
    const int ntris = int(soup.triangleCount());

    rcConfig cfg{};
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // The ground area, as y is up; the settings may derive the cell size from it.
    float area = (cfg.bmax[0] - cfg.bmin[0]) * (cfg.bmax[2] - cfg.bmin[2]);
    cfg.cs = s.resolvedCellSize(area);
    cfg.ch = s.resolvedCellHeight(cfg.cs);
    // Room above the highest floor for the agent's height.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Each round divides the cell count by about 2.25: 3000 by 3000 cells become 2000 by 2000,
    // which is just within the limit. The cell height keeps its value.
    while (long(cfg.width) * long(cfg.height) > kMaxCells) {
        cfg.cs *= 1.5f;
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    }
    // The grid size is rounded: a level thinner than half a cell would get a row of none, and Recast
    // then writes outside its grid.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the agent in voxels is never smaller or
    // more agile than asked. With cells 0.2 high, a height of 1.9 takes 10 cells and a climb of
    // 0.5 takes 2.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    // Recast wants this in cells: 12 units at a cell size of 0.25 are 48.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas are in cells: isolated regions below 64 are discarded, and those below 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    Stages st;
    if (!rcCreateHeightfield(&ctx, *st.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "out of memory for the voxel grid";
        return out;
    }
    // Must start as zero, Recast's unwalkable area, because the next call only marks the triangles
    // that are flat enough. The steep ones are still voxelised and act as obstacles.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *st.solid, cfg.walkableClimb)) {
        out.error = "could not voxelise the triangles";
        return out;
    }
    // This filter has to precede the ledge filter, whose effect it would otherwise override. It
    // makes low steps walkable; the next two take away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *st.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *st.solid);
    // The chain stops at the first failure. Erosion comes before the regions so that the mesh
    // keeps the agent's radius away from walls, and the distance field is what rcBuildRegions
    // divides up.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid, *st.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *st.compact) || !rcBuildDistanceField(&ctx, *st.compact) ||
        !rcBuildRegions(&ctx, *st.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *st.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *st.contours) ||
        !rcBuildPolyMesh(&ctx, *st.contours, cfg.maxVertsPerPoly, *st.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *st.polys, *st.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *st.detail)) {
        out.error = "Recast could not build the mesh";
        return out;
    }
    // Recast reports success for an empty mesh, so this case needs its own test and message.
    if (st.polys->npolys == 0) {
        out.error = "nothing walkable for the agent's size and slope";
        return out;
    }
    // Detour's standard query filter passes over polygons whose flags are 0, so without this no
    // path could use the mesh.
    for (int i = 0; i < st.polys->npolys; ++i) st.polys->flags[i] = st.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // The arrays are borrowed from `st`, which must live until dtCreateNavMeshData has packed
    // them.
    dtNavMeshCreateParams params{};
    params.verts = st.polys->verts;
    params.vertCount = st.polys->nverts;
    params.polys = st.polys->polys;
    params.polyAreas = st.polys->areas;
    params.polyFlags = st.polys->flags;
    params.polyCount = st.polys->npolys;
    params.nvp = st.polys->nvp;
    params.detailMeshes = st.detail->meshes;
    params.detailVerts = st.detail->verts;
    params.detailVertsCount = st.detail->nverts;
    params.detailTris = st.detail->tris;
    params.detailTriCount = st.detail->ntris;
    // These three are in world units, unlike their counterparts in cfg, which count voxels.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, st.polys->bmin);
    rcVcopy(params.bmax, st.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.error = "the mesh is too large for one tile";
        return out;
    }
    // Detour allocated the buffer, so it is copied into the vector and given back with dtFree.
    out.bytes.assign(data, data + size);
    dtFree(data);
    out.polygons = st.polys->npolys;
    return out;
}

NavMeshBuild buildNavMesh(const TriangleSoup& triangles, const NavMeshSettings& settings) {
    NavMeshData data = bakeNavMeshData(triangles, settings);
    NavMeshBuild out;
    out.outsideTriangles = data.outsideTriangles;
    out.error = std::move(data.error);
    // No bytes means the bake failed, and its reason has already been moved into `out`.
    if (data.bytes.empty()) return out;
    out.mesh = navMeshFromData(data.bytes.data(), data.bytes.size(), out.error);
    // The polygon count stays 0 when the tile cannot be loaded.
    if (out.mesh) out.polygons = data.polygons;
    return out;
}

}  // namespace fps
