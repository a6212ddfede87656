#pragma once
// Bakes the navigation meshes of the generated scenes that ask for it (settings.navMeshBaked) into
// content/navmesh/SCENE.bin. A scene is loaded with the engine's components as the game loads it
// (the generated templates from this run, the others from the content folder), then each of its
// levels is switched on in turn, as the game does at load, and the static geometry is gathered and
// built by the game's own navigation code. Levels with the same geometry share one tile.
#include <string>

#include "Generator.h"

namespace fps::levelgen {

/// The scene holder the game switches on at load, whose children are the levels.
inline constexpr const char* kLevelHolder = "SoloLevels";

/// Adds the baked file of every generated scene to out.files. Throws GenError naming the scene and
/// the level when a level's mesh cannot be built.
void bakeNavMeshes(const std::string& contentDir, Output& out);

}  // namespace fps::levelgen
