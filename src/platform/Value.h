#pragma once
// The one value type that reflection, bindings, messages and scenario scripts pass around.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Assets.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class SceneObject;
class Component;
class Record;

struct Value;
using ValueList = std::vector<Value>;

struct Value {
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec3, Quat,
                                 Color, Ref<SceneObject>, Ref<Component>, TemplateRef, SpriteRef,
                                 ClipRef, std::shared_ptr<ValueList>, std::shared_ptr<Record>>;
    Storage v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(std::int64_t(i)) {}
    Value(long i) : v(std::int64_t(i)) {}
    Value(long long i) : v(std::int64_t(i)) {}
    Value(float f) : v(double(f)) {}
    Value(double d) : v(d) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(Vec3 x) : v(x) {}
    Value(Quat q) : v(q) {}
    Value(Color c) : v(c) {}
    Value(Ref<SceneObject> o) : v(o) {}
    Value(Ref<Component> c) : v(c) {}
    Value(TemplateRef t) : v(std::move(t)) {}
    Value(SpriteRef s) : v(std::move(s)) {}
    Value(ClipRef c) : v(std::move(c)) {}
    Value(ValueList l) : v(std::make_shared<ValueList>(std::move(l))) {}
    /// A record by shared reference: reading and writing its fields reaches the one shared record.
    Value(std::shared_ptr<Record> r) : v(std::move(r)) {}

    bool isNull() const;
    bool isNumber() const { return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v); }
    template <class T> bool is() const { return std::holds_alternative<T>(v); }
    template <class T> const T* as() const { return std::get_if<T>(&v); }

    /// Numeric views (bools count as 0/1); false when the value is not a number.
    bool toInt(std::int64_t& out) const;
    bool toDouble(double& out) const;
    const ValueList* list() const;
    Record* record() const;

    /// Human-readable text for print and failure messages.
    std::string describe() const;
    /// Loose equality used by `expect ==`: numbers compare by value, references by target.
    bool equals(const Value& other) const;
};

}  // namespace fps
