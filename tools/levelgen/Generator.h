#pragma once
// The whole run: reads content/levels/ (Mission.json, Soldiers.json, Env_1.json … Env_7.json) and
// produces every generated file's text by its path under the content folder.
#include <map>
#include <string>
#include <vector>

namespace fps::levelgen {

struct Output {
    std::map<std::string, std::string> files;  ///< content-relative path -> text
    std::vector<std::string> notes;            ///< what the layouts left out, per environment
};

/// Generates from the descriptions in `contentDir`/levels. Throws GenError naming the file at fault.
Output generate(const std::string& contentDir);

}  // namespace fps::levelgen
