#pragma once
// Field values a running scene gives to the copies of a template without touching the stored tree:
// each one is written into the first component of its class (depth first, inactive objects too) of
// every copy built while that scene is open, before the copy's hooks run, as scene data would be.
// They lapse when the scene is replaced, so a file read once serves every scene unchanged. A file
// that places the template and writes the same field in its "set" has the last word.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace fps {

class World;
class SceneObject;

class TemplateOverrides {
public:
    /// Sets (or replaces) the value for the world's open scene; values of earlier scenes are dropped.
    void set(const World& world, const std::string& className, const std::string& field, Value value);
    /// The value the open scene gives that field, or null.
    const Value* find(const World& world, std::string_view className, std::string_view field) const;
    /// Writes the open scene's values into a freshly built tree; a value that does not fit is logged.
    void apply(World& world, SceneObject& root, const std::string& templateName) const;

private:
    struct Entry {
        int sceneId = 0;
        std::string className;
        std::string field;
        Value value;
    };
    std::vector<Entry> entries_;
};

}  // namespace fps
