#pragma once
// Resolves a written target against the running game: the object, component or value it names,
// and how to write it when it can be written.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptTarget.h"
#include "platform/Handle.h"
#include "platform/Value.h"

namespace fps {

class World;
class SceneObject;
class Component;
class Record;
struct FieldType;
struct ScriptRoot;

struct ScriptNode {
    enum class Kind { Object, Component, Value, Root };
    Kind kind = Kind::Value;
    Ref<SceneObject> object;
    Ref<Component> component;
    Value value;
    /// The declared type of a field or list element, when known: writes are checked against it.
    const FieldType* type = nullptr;
    /// Empty when the node cannot be written; false when the value does not fit.
    std::function<bool(const Value&)> write;
    const ScriptRoot* root = nullptr;

    /// The node as a value: its value, or a reference to the object or component.
    Value read() const;
};

class TargetResolver {
public:
    /// `localRoots` come before the registered ones (a runner's own, like `@Audio`).
    TargetResolver(World& world, const std::vector<ScriptRoot>& localRoots);

    bool resolve(const ScriptTarget& target, ScriptNode& out, std::string& why) const;
    /// Whether `v` fits a declared type: whole numbers in an int's range, reals in a float's.
    static bool fits(const FieldType* type, const Value& v, std::string& why);

private:
    const ScriptRoot* findRoot(std::string_view name) const;
    bool member(ScriptNode& n, const std::string& name, std::string& why) const;
    bool objectMember(ScriptNode& n, const std::string& name, std::string& why) const;
    bool componentMember(ScriptNode& n, const std::string& name, std::string& why) const;
    bool recordMember(ScriptNode& n, std::shared_ptr<Record> record, const std::string& name, std::string& why) const;
    bool element(ScriptNode& n, size_t index, std::string& why) const;
    bool component(ScriptNode& n, const std::string& cls, std::string& why) const;

    World& world_;
    const std::vector<ScriptRoot>& localRoots_;
};

}  // namespace fps
