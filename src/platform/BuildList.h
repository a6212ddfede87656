#pragma once
// The build order (content/scenes/build.json): {"scenes": [names]}, index 0 the boot scene.
#include <string>
#include <string_view>
#include <vector>

namespace fps {

class Log;

class BuildList {
public:
    /// Reads the file's text. A name that cannot be a scene file's name stays in the list (the
    /// indices are the file's own) as an unknown scene, with an error naming its entry. Returns false
    /// (and logs) when the file does not hold a list of names.
    static bool parse(std::string_view text, const std::string& source, std::vector<std::string>& names, Log& log);
};

/// Whether a scene or template name can name a file under its folder: folders separated by '/',
/// none of them empty, "." or "..", no backslash or NUL, each short enough for a file name (with
/// ".json" after the last).
bool isUsableContentName(std::string_view name);

}  // namespace fps
