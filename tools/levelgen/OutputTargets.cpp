/*
 * Resolves the destination of each generated file and throws at the first one that is out of
 * bounds or taken. It writes nothing itself, so a refusal leaves the content folder as it was.
 */
#include "OutputTargets.h"

#include <algorithm>
#include <fstream>

#include "Json.h"

namespace fps::levelgen {

namespace {

namespace fs = std::filesystem;

/// Whether `path` lies below the folder `root` (both resolved).
bool inside(const fs::path& root, const fs::path& path) {
    // Compares whole path components: /a/content2/x is not below /a/content, though the text
    // begins alike. The root itself does not count as inside.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end() && p != path.end();
}

// The mark may be on either of the first two lines. A file that cannot be opened gives empty lines
// and so counts as not ours.
bool writtenByUs(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    return (first + second).find("Written by tools/levelgen") != std::string::npos;
}

}  // namespace

std::map<std::string, fs::path> resolveTargets(const std::string& contentDir, const Output& out) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(contentDir, ec);
    if (ec || !fs::is_directory(root)) throw GenError(contentDir + ": not a content folder");
    std::map<std::string, fs::path> targets;
    for (const auto& entry : out.files) {
        const std::string& rel = entry.first;
        const std::string shown = (fs::path(contentDir) / rel).string();
        // Follows links and "..", yet accepts a file that does not exist so far.
        const fs::path target = fs::weakly_canonical(root / rel, ec);
        if (ec || fs::path(rel).is_absolute() || !inside(root, target))
            throw GenError(shown + " would be written outside " + root.string() + "; nothing written");
        if (fs::exists(target, ec) && !writtenByUs(target))
            throw GenError(shown + " is not a file levelgen wrote and is not replaced; nothing written");
        targets[rel] = target;
    }
    return targets;
}

}  // namespace fps::levelgen
