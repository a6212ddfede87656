#pragma once
// The game's sprites by name: PNG files in content/sprites/ (NAME.png), decoded on first use and
// cached. A name with no file, or a file that does not decode, is a logged error (once per name)
// and gives a magenta placeholder of that name, so the screen still draws and the game goes on.
// Safe to call from a scene-loading thread.
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace fps {

class Log;

class SpriteLibrary {
public:
    explicit SpriteLibrary(Log& log);

    /// Notes every NAME.png in `dir`. Returns false (and logs) when the folder cannot be read.
    bool loadFolder(const std::filesystem::path& dir);
    /// Adds a picture made in memory (RGBA, width × height × 4 bytes); replaces one of that name.
    void add(const std::string& name, int width, int height, std::vector<unsigned char> rgba);

    /// The named sprite; a placeholder (after a logged error) when it is unknown or unreadable.
    SpriteRef sprite(const std::string& name);
    bool has(const std::string& name) const;
    /// Every name known, sorted.
    std::vector<std::string> names() const;

    /// The stand-in for a missing picture: 8×8 magenta and black squares.
    static SpriteRef placeholder(const std::string& name);

private:
    SpriteRef decode(const std::string& name, const std::filesystem::path& file);  // mutex held

    Log& log_;
    mutable std::mutex mutex_;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, SpriteRef> cache_;
    std::set<std::string> missing_;  ///< names that gave a placeholder
};

}  // namespace fps
