#pragma once
// Clips and controllers by name from content/animation/NAME.json, read once and kept. A file holds
// one clip ({"length", "loop", "events"}), a set of clips ({"clips": {NAME: clip}}), or a controller
// ({"parameters", "states", "transitions", "default"}, with its own "clips" if it likes). Errors name
// the file and the entry, and are logged once.
#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace fps {

class Log;

class AnimationLibrary {
public:
    explicit AnimationLibrary(Log& log) : log_(log) {}

    /// Where the files are (content/animation).
    void setDirectory(std::string dir) { dir_ = std::move(dir); }
    const std::string& directory() const { return dir_; }

    /// The clip of a one-clip file "Name", or clip "Clip" of the set file "Name/Clip"; null if none.
    ClipPtr clip(const std::string& name);
    /// Every clip a file holds (one for a clip file).
    std::vector<ClipPtr> clips(const std::string& file);
    AnimatorPtr controller(const std::string& name);

    /// Adds a file's content from text (tests); replaces what was read under that name.
    void addFromText(const std::string& name, const std::string& text);

private:
    struct Entry {
        std::vector<ClipPtr> clips;
        AnimatorPtr controller;
        bool read = false;
    };
    Entry& entry(const std::string& file);
    void parse(const std::string& name, const std::string& text, const std::string& source, Entry& into);

    Log& log_;
    std::string dir_;
    std::map<std::string, Entry> files_;
};

}  // namespace fps
