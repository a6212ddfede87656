#pragma once
// The special roots of scenario scripts (`@Time`, `@Scene`, …): named values computed from the world
// rather than read from one component. Any layer adds its own (a bot's state, a match summary), so
// scripts reach it without the runner knowing the subsystem.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace fps {

class World;

/// One field of a root, as `@Root.field`.
struct ScriptRootField {
    std::string name;
    std::function<Value(World&)> read;
    /// Empty for a read-only field; returns false when the value does not fit.
    std::function<bool(World&, const Value&)> write;
};

struct ScriptRoot {
    std::string name;
    std::vector<ScriptRootField> fields;
    /// Null when the root has no such field.
    const ScriptRootField* field(std::string_view fieldName) const;
};

/// Every registered root, by name. A root shadows a component class of the same name.
class ScriptRoots {
public:
    /// The roots every scenario runner sees.
    static ScriptRoots& instance();

    /// Adds a field to `@root` (the root is made on first use); a field of that name is replaced.
    void add(const std::string& root, ScriptRootField field);
    /// Null when no root has that name.
    const ScriptRoot* find(std::string_view root) const;
    /// Root names in registration order.
    std::vector<std::string> names() const;

private:
    std::vector<std::unique_ptr<ScriptRoot>> roots_;  ///< owned one by one so pointers stay valid
};

}  // namespace fps
