/*
 * Reads typed values out of one JSON object and turns each mismatch into a GenError that names the
 * key and its place. The typed readers go through value, which refuses a missing key, then check
 * type and range before converting. The free functions at the end walk blocks that are copied
 * unread and check their shape and numbers.
 */
#include "Fields.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace fps::levelgen {

// Invalid UTF-8 is replaced, as dump would otherwise throw while an error message is being built.
// Longer texts keep 37 bytes plus "...", 40 in all.
std::string shown(const Json& value) {
    std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Anything but a number gives false, so callers need no type test first. Signed and unsigned
// integers are fetched separately so that a large unsigned value doesn't turn negative. The whole
// flag concerns only floats: 3.0 passes with it and 3.5 does not.
bool numberWithin(const Json& v, double lo, double hi, bool whole) {
    if (!v.is_number()) return false;
    if (v.is_number_integer()) {
        const double d = v.is_number_unsigned() ? double(v.get<std::uint64_t>()) : double(v.get<std::int64_t>());
        return d >= lo && d <= hi;
    }
    const double d = v.get<double>();
    return std::isfinite(d) && d >= lo && d <= hi && (!whole || d == std::floor(d));
}

// Keeps references to doc and object, so both must outlive this reader.
Fields::Fields(const DescriptionJson& doc, const Json& object, std::string context, std::string path)
    : doc_(doc), object_(object), context_(std::move(context)), path_(std::move(path)) {
    if (!object_.is_object())
        fail(object_, (path_.empty() ? std::string("this") : "\"" + path_ + "\"") + " must be an object, not " + shown(object_));
}

bool Fields::has(const char* key) const { return object_.contains(key); }

const Json& Fields::value(const char* key) const {
    auto it = object_.find(key);
    if (it == object_.end()) fail(object_, label(key) + " is missing");
    return *it;
}

std::string Fields::text(const char* key) const {
    const Json& v = value(key);
    if (!v.is_string()) fail(v, label(key) + " must be a text, not " + shown(v));
    return v.get<std::string>();
}

std::string Fields::text(const char* key, const std::string& fallback) const { return has(key) ? text(key) : fallback; }

double Fields::number(const char* key, double lo, double hi) const {
    const Json& v = value(key);
    if (!numberWithin(v, lo, hi)) fail(v, fmt::format("{} must be a number from {} to {}, not {}", label(key), lo, hi, shown(v)));
    return v.get<double>();
}

double Fields::number(const char* key, double lo, double hi, double fallback) const {
    return has(key) ? number(key, lo, hi) : fallback;
}

// Stricter than numberWithin's whole flag: 3.0 passes that but is refused here, since only a value
// stored as an integer counts.
long long Fields::whole(const char* key, long long lo, long long hi) const {
    const Json& v = value(key);
    if (!numberWithin(v, double(lo), double(hi), true) || !v.is_number_integer())
        fail(v, fmt::format("{} must be a whole number from {} to {}, not {}", label(key), lo, hi, shown(v)));
    return v.is_number_unsigned() ? (long long)(v.get<std::uint64_t>()) : v.get<long long>();
}

Rgb Fields::color(const char* key) const {
    const Json& v = value(key);
    Rgb c;
    if (!v.is_string() || !Rgb::parse(v.get<std::string>(), c))
        fail(v, fmt::format("{} must be a colour \"#rrggbb\", not {}", label(key), shown(v)));
    return c;
}

const Json& Fields::list(const char* key) const {
    const Json& v = value(key);
    if (!v.is_array()) fail(v, label(key) + " must be a list, not " + shown(v));
    return v;
}

// Paths grow with each step: child("sun") labels its keys "sun.color", and a child of that would
// add another dot. The context is passed on unchanged.
Fields Fields::child(const char* key) const { return Fields(doc_, value(key), context_, path_.empty() ? key : path_ + "." + key); }

std::string Fields::label(const char* key) const { return "\"" + (path_.empty() ? std::string(key) : path_ + "." + key) + "\""; }

void Fields::fail(const Json& node, const std::string& message) const {
    doc_.fail(node, context_.empty() ? message : context_ + ": " + message);
}

// Goes down through lists and objects to the single values; texts, booleans and nulls pass.
void checkNumbersFit(const DescriptionJson& doc, const Json& block, const std::string& what) {
    if (block.is_structured()) {
        // The strict reader bounds the depth, so the recursion is bounded too.
        for (const Json& v : block) checkNumbersFit(doc, v, what);
        return;
    }
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (block.is_number_float() && !(std::fabs(block.get<double>()) <= double(FLT_MAX)))
        doc.fail(block, fmt::format("{}: {} does not fit a float field", what, shown(block)));
    // The range joins signed and unsigned 32-bit fields: -1 and 4294967295 pass, 4294967296 does
    // not.
    if (block.is_number_integer() && !numberWithin(block, double(INT32_MIN), double(UINT32_MAX)))
        doc.fail(block, fmt::format("{}: {} does not fit a 32-bit field", what, shown(block)));
}

void checkComponents(const DescriptionJson& doc, const Json& list, const std::string& what) {
    if (!list.is_array()) doc.fail(list, what + " must be a list of components, not " + shown(list));
    // contains comes before the lookup because indexing a const object with an absent key is
    // undefined.
    for (const Json& c : list)
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
            doc.fail(c, what + ": a component is an object with a \"class\" text, not " + shown(c));
    checkNumbersFit(doc, list, what);
}

// Checks components and then children by recursion, so nested objects meet the same rules at each
// depth.
void checkObjects(const DescriptionJson& doc, const Json& list, const std::string& what) {
    if (!list.is_array()) doc.fail(list, what + " must be a list of objects, not " + shown(list));
    for (const Json& o : list) {
        if (!o.is_object()) doc.fail(o, what + ": an object is a JSON object, not " + shown(o));
        if (o.contains("components")) checkComponents(doc, o["components"], what);
        if (o.contains("children")) checkObjects(doc, o["children"], what);
    }
    // Covers numbers outside the components as well, such as those standing directly in an object.
    checkNumbersFit(doc, list, what);
}

}  // namespace fps::levelgen
