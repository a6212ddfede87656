#pragma once
// The scene settings a description may give (Mission.json for every mission scene, an
// environment's own over them): the keys the game reads, each within the range its reader accepts
// (the navigation mesh's in NavMeshSettings::fromScene, the sky and ambient colours of the
// renderer). A key the game does not read, or a value it would refuse at load, is refused here.
#include <string>

#include "Fields.h"

namespace fps::levelgen {

/// The settings object `key` of `owner` (which must hold it), checked; errors name file, line, key.
Json readSceneSettings(const Fields& owner, const char* key);

}  // namespace fps::levelgen
