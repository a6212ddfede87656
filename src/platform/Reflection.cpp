/*
 * Converts between C++ fields and Value, and holds the registry of component classes. Builder-made
 * getters and setters end in the codecs here: get wraps a field, while set either stores a fitting
 * value and returns true, or returns false with the field untouched. Callers can therefore report
 * a refusal and carry on with the old value. The registry owns each ClassInfo and finds it by name
 * or type.
 */
#include "platform/Reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Record.h"
#include "platform/SceneObject.h"

namespace fps {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec3: return "vector";
        case FieldKind::Quat: return "rotation";
        case FieldKind::Color: return "colour";
        case FieldKind::Object: return "object reference";
        case FieldKind::Component: return "component reference";
        case FieldKind::Template: return "template";
        case FieldKind::Sprite: return "sprite";
        case FieldKind::Clip: return "clip";
        case FieldKind::List: return "list";
        case FieldKind::Record: return "record";
    }
    return "?";
}

// Lists recurse, so a list of lists of int reads "list of list of int". Infinite bounds mean no
// limit and are left out: least 0 alone gives "int from 0", most 2 alone gives "int up to 2".
std::string FieldType::describe() const {
    if (kind == FieldKind::List && element) return "list of " + element->describe();
    if (kind == FieldKind::Record && record) return "record " + record->name;
    std::string out = fieldKindName(kind);
    const bool low = least > -std::numeric_limits<double>::infinity();
    const bool high = most < std::numeric_limits<double>::infinity();
    // A float field's bounds read as the float they are (1e-4f, not 9.999999747378752e-05).
    auto bound = [this](double x) { return kind == FieldKind::Float ? formatNumber(float(x)) : formatNumber(x); };
    if (low) out += " from " + bound(least);
    if (high) out += (low ? " to " : " up to ") + bound(most);
    return out;
}

const FieldInfo* ClassInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(const std::string& n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

// ---- codecs ----

Value FieldCodec<bool>::get(const bool& x) { return Value(x); }
// Integers count as flags, with 0 false and anything else true, -1 included. The type test before
// toInt keeps every other kind out, so 1.0 is refused.
bool FieldCodec<bool>::set(bool& x, const Value& v) {
    if (auto* b = v.as<bool>()) { x = *b; return true; }
    std::int64_t i;
    if (v.is<std::int64_t>() && v.toInt(i)) { x = i != 0; return true; }
    return false;
}

Value FieldCodec<int>::get(const int& x) { return Value(x); }
bool FieldCodec<int>::set(int& x, const Value& v) {
    // Out of range is refused, not wrapped: 4294975296 is not a font size of 8000.
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    std::int64_t i;
    if (v.is<std::int64_t>() && v.toInt(i)) {
        if (i < lo || i > hi) return false;
        x = int(i);
        return true;
    }
    // Whole floats are accepted: 3.0 stores 3. NaN fails the floor test because it never equals
    // itself, and infinity passes that but fails the range test. Both tests come before the cast,
    // since converting an out-of-range double to int is undefined.
    if (auto* d = v.as<double>()) {
        if (std::floor(*d) != *d) return false;  // 2.5 is not an int
        if (!(*d >= double(lo) && *d <= double(hi))) return false;
        x = int(*d);
        return true;
    }
    return false;
}

Value FieldCodec<float>::get(const float& x) { return Value(x); }
// A bool is refused even if it could be read as a number. 1e39 is refused as too large, but an
// infinity or NaN given as such is stored, and digits beyond float precision are rounded away.
bool FieldCodec<float>::set(float& x, const Value& v) {
    double d;
    if (v.is<bool>() || !v.toDouble(d)) return false;
    // A finite number that a float cannot hold would silently become infinity.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    x = float(d);
    return true;
}

Value FieldCodec<double>::get(const double& x) { return Value(x); }
bool FieldCodec<double>::set(double& x, const Value& v) {
    double d;
    if (!v.is<bool>() && v.toDouble(d)) { x = d; return true; }
    return false;
}

Value FieldCodec<std::string>::get(const std::string& x) { return Value(x); }
bool FieldCodec<std::string>::set(std::string& x, const Value& v) {
    if (auto* s = v.as<std::string>()) { x = *s; return true; }
    return false;
}

Value FieldCodec<Vec3>::get(const Vec3& x) { return Value(x); }
bool FieldCodec<Vec3>::set(Vec3& x, const Value& v) {
    if (auto* p = v.as<Vec3>()) { x = *p; return true; }
    return false;
}

Value FieldCodec<Quat>::get(const Quat& x) { return Value(x); }
// A vector is read as Euler degrees (pitch, yaw, roll), so (0, 90, 0) becomes a quarter turn about
// the up axis.
bool FieldCodec<Quat>::set(Quat& x, const Value& v) {
    if (auto* q = v.as<Quat>()) { x = *q; return true; }
    if (auto* e = v.as<Vec3>()) { x = quatFromEuler(*e); return true; }
    return false;
}

Value FieldCodec<Color>::get(const Color& x) { return Value(x); }
bool FieldCodec<Color>::set(Color& x, const Value& v) {
    if (auto* c = v.as<Color>()) { x = *c; return true; }
    // A vector gives red, green and blue with full alpha; the components are not clamped.
    if (auto* p = v.as<Vec3>()) { x = Color{p->x, p->y, p->z, 1.0f}; return true; }
    return false;
}

Value FieldCodec<Ref<SceneObject>>::get(const Ref<SceneObject>& x) { return Value(x); }
// Null clears the reference and counts as success. A component reference stands for the object
// that carries it, but one whose component is gone is refused instead of clearing the field.
bool FieldCodec<Ref<SceneObject>>::set(Ref<SceneObject>& x, const Value& v) {
    if (v.isNull()) { x.reset(); return true; }
    if (auto* o = v.as<Ref<SceneObject>>()) { x = *o; return true; }
    if (auto* c = v.as<Ref<Component>>()) {
        if (Component* comp = c->get()) { x.reset(&comp->gameObject()); return true; }
    }
    return false;
}

Value FieldCodec<TemplateRef>::get(const TemplateRef& x) { return Value(x); }
bool FieldCodec<TemplateRef>::set(TemplateRef& x, const Value& v) {
    if (v.isNull()) { x.reset(); return true; }
    if (auto* t = v.as<TemplateRef>()) { x = *t; return true; }
    return false;
}

Value FieldCodec<SpriteRef>::get(const SpriteRef& x) { return Value(x); }
bool FieldCodec<SpriteRef>::set(SpriteRef& x, const Value& v) {
    if (v.isNull()) { x.reset(); return true; }
    if (auto* s = v.as<SpriteRef>()) { x = *s; return true; }
    return false;
}

Value FieldCodec<ClipRef>::get(const ClipRef& x) { return Value(x); }
bool FieldCodec<ClipRef>::set(ClipRef& x, const Value& v) {
    if (v.isNull()) { x.reset(); return true; }
    if (auto* c = v.as<ClipRef>()) { x = *c; return true; }
    return false;
}

// Null means either that the value holds no component reference or that its component no longer
// exists. The Ref codec refuses both, having dealt with a null value beforehand.
Component* componentOfValue(const Value& v) {
    if (auto* c = v.as<Ref<Component>>()) return c->get();
    return nullptr;
}

// Takes the first match in the object's component order, skipping those already marked destroyed
// but still in the list. With two matching components, the later one is never picked.
Component* firstComponentOfType(SceneObject& obj, bool (*test)(Component*)) {
    for (auto& c : obj.components())
        if (!c->destroyed() && test(c.get())) return c.get();
    return nullptr;
}

// ---- registry ----

ClassRegistry& ClassRegistry::instance() {
    // Built on the first call, so a class registered during static initialisation, in whatever
    // file, still finds a constructed registry.
    static ClassRegistry registry;
    return registry;
}

const ClassInfo& ClassRegistry::store(std::unique_ptr<ClassInfo> info) {
    // Read before info is moved from. The heap object stays put when classes_ grows, which keeps
    // the map entries and the returned reference valid.
    const ClassInfo* raw = info.get();
    // A second class under the same name takes over the name lookup, while the first stays
    // reachable by type and in all().
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    classes_.push_back(std::move(info));
    return *raw;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    // Matches the exact type only: a class derived from a registered one is not found unless it is
    // registered itself.
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& c : classes_) out.push_back(c.get());
    // Sorting by name makes the result independent of registration order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace fps
