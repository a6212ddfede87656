#pragma once
// Where the generated files go. Every target is checked before the first file is written: it lies
// inside the content folder once every link on its way is followed, and it is not a file someone
// wrote by hand (a generated file's first lines say "Written by tools/levelgen").
#include <filesystem>
#include <map>
#include <string>

#include "Generator.h"

namespace fps::levelgen {

/// The resolved path of each of out's files under contentDir; throws GenError naming the file.
std::map<std::string, std::filesystem::path> resolveTargets(const std::string& contentDir, const Output& out);

}  // namespace fps::levelgen
