#pragma once
// The game's sound clips by name: described in content/sounds/clips.json and generated on first
// use, or read from a WAV file of the same name in content/sounds/ (a file wins over a
// description). Each clip is made once and cached. clip() may be called from several threads (a
// scene-loading worker); a clip being made by one caller is waited for, not made twice.
#include <filesystem>
#include <map>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipDescription.h"
#include "platform/Assets.h"

namespace fps {

class Log;

class ClipLibrary {
public:
    explicit ClipLibrary(Log& log);

    /// Reads `dir`/clips.json and notes every `dir`/*.wav. Returns false when clips.json is missing
    /// or is not valid JSON; a bad clip entry is logged (file, clip, field) and skipped.
    bool loadFolder(const std::filesystem::path& dir);
    /// Adds the clips of a clips.json text; `origin` names it in errors.
    bool addDescriptions(std::string_view jsonText, const std::string& origin);

    /// The named clip (generated or read now if not cached). An unknown name logs an error, once
    /// per name, and gives null.
    ClipRef clip(const std::string& name);
    bool has(const std::string& name) const;
    /// Every name known, sorted.
    std::vector<std::string> names() const;
    /// Makes every clip not made yet, on up to `threads` worker threads (0: as many as the machine
    /// has cores, at most 4); errors are logged on the calling thread.
    void generateAll(unsigned threads = 0);

private:
    struct Source {
        const ClipDescription* description = nullptr;  ///< stable: map nodes do not move
        std::filesystem::path wav;
    };
    /// Makes or waits for the clip; errors are appended, not logged (the caller logs them).
    ClipRef obtain(const std::string& name, std::vector<std::string>& errors);
    static ClipRef make(const std::string& name, const Source& source, std::vector<std::string>& errors);

    Log& log_;
    mutable std::mutex mutex_;
    std::condition_variable made_;
    std::set<std::string> making_;
    std::map<std::string, ClipDescription> descriptions_;
    std::map<std::string, std::filesystem::path> wavFiles_;
    std::map<std::string, ClipRef> cache_;  ///< misses are kept as null
};

}  // namespace fps
