#pragma once
// How a navigation mesh is built: the agent it is built for and the voxel size. Scenes set them in
// their "settings" block: navAgentRadius, navAgentHeight, navAgentClimb, navAgentSlope, navCellSize,
// navCellHeight, navLayers (a layer mask of the colliders that count), navMesh (false: none) and
// navMeshBaked (true: the mesh was baked ahead into content/navmesh/SCENE.bin; the level generator
// sets it on the scenes it bakes).
#include <string>

#include "engine/physics/LayerMatrix.h"
#include "platform/EngineService.h"

namespace fps {

class Log;

struct NavMeshSettings {
    bool enabled = true;
    bool baked = false;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   ///< tallest step walked up
    float agentSlope = 45.0f;  ///< steepest walkable slope, degrees
    /// 0: half the agent radius (within 0.1 … 0.5), coarser on big levels so that the voxel grid
    /// stays near 160 000 cells (a 100 m square level gets 0.25 m cells).
    float cellSize = 0.0f;
    float cellHeight = 0.0f;  ///< 0: half the cell size, within 0.05 … 0.1
    LayerMask layers = kAllLayers;

    /// The cell size for a level of this floor area (square metres).
    float resolvedCellSize(float area) const;
    float resolvedCellHeight(float cellSize) const;

    /// Reads the scene's settings; a value of the wrong kind or out of range is an error naming
    /// the scene and the key, and the default stays.
    static NavMeshSettings fromScene(const SceneSettings& settings, const std::string& sceneName, Log& log);
};

}  // namespace fps
