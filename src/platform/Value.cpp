/*
 * Reads, prints and compares a variant value without the caller having to know which type it
 * holds. The accessors hand out plain pointers or fill an out parameter, and report a wrong type
 * with null or false. Equality leans on the rest: it settles nulls first, then numbers, then the
 * types with a rule of their own, and falls back on comparing printed text.
 */
#include "platform/Value.h"

#include <cmath>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Record.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace fps {

// An empty reference of one of these types counts as null, just like no value at all. False, 0, an
// empty string and a list with no items do not.
bool Value::isNull() const {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (auto* o = as<Ref<SceneObject>>()) return !*o;
    if (auto* c = as<Ref<Component>>()) return !*c;
    if (auto* t = as<TemplateRef>()) return !*t;
    if (auto* s = as<SpriteRef>()) return !*s;
    if (auto* c = as<ClipRef>()) return !*c;
    if (auto* r = as<std::shared_ptr<Record>>()) return !*r;
    return false;
}

// A double loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2. When the result is
// false, out is left as it was.
bool Value::toInt(std::int64_t& out) const {
    if (auto* i = as<std::int64_t>()) { out = *i; return true; }
    if (auto* d = as<double>()) { out = std::int64_t(*d); return true; }
    if (auto* b = as<bool>()) { out = *b ? 1 : 0; return true; }
    return false;
}

bool Value::toDouble(double& out) const {
    if (auto* i = as<std::int64_t>()) { out = double(*i); return true; }
    if (auto* d = as<double>()) { out = *d; return true; }
    if (auto* b = as<bool>()) { out = *b ? 1.0 : 0.0; return true; }
    return false;
}

// The pointer is borrowed: the list lives as long as some Value still shares it.
const ValueList* Value::list() const {
    if (auto* l = as<std::shared_ptr<ValueList>>()) return l->get();
    return nullptr;
}

Record* Value::record() const {
    if (auto* r = as<std::shared_ptr<Record>>()) return r->get();
    return nullptr;
}

std::string Value::describe() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        // The number is narrowed to float first, so doubles that differ beyond float precision
        // print alike.
        std::string operator()(double d) const { return formatNumber(float(d)); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Vec3& p) const {
            return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ", " + formatNumber(p.z) + ")";
        }
        std::string operator()(const Quat& q) const { return operator()(eulerFromQuat(q)); }
        std::string operator()(const Color& c) const {
            return "RGBA(" + formatNumber(c.r) + ", " + formatNumber(c.g) + ", " + formatNumber(c.b) + ", " +
                   formatNumber(c.a) + ")";
        }
        std::string operator()(const Ref<SceneObject>& o) const { return o ? o->path() : "null"; }
        std::string operator()(const Ref<Component>& c) const { return c ? c->describe() : "null"; }
        std::string operator()(const TemplateRef& t) const { return t ? "template " + t->name() : "null"; }
        std::string operator()(const SpriteRef& s) const { return s ? s->name : "null"; }
        std::string operator()(const ClipRef& c) const { return c ? c->name : "null"; }
        std::string operator()(const std::shared_ptr<ValueList>& l) const {
            std::string out = "[";
            for (size_t i = 0; l && i < l->size(); ++i) out += (i ? ", " : "") + (*l)[i].describe();
            return out + "]";
        }
        std::string operator()(const std::shared_ptr<Record>& r) const { return r ? r->describe() : "null"; }
    };
    return std::visit(Visitor{}, v);
}

bool Value::equals(const Value& o) const {
    // Null equals null whatever the types: an empty sprite reference equals an empty object
    // reference.
    if (isNull() || o.isNull()) return isNull() && o.isNull();
    double a, b;
    // Integers and doubles meet as doubles, so 1 equals 1.0. A bool is not a number here: true
    // does not equal 1.
    if (isNumber() && o.isNumber() && toDouble(a) && o.toDouble(b)) return a == b;
    if (auto* x = as<bool>()) {
        if (auto* y = o.as<bool>()) return *x == *y;
        return false;
    }
    if (auto* x = as<std::string>()) {
        if (auto* y = o.as<std::string>()) return *x == *y;
        // A sprite or clip compares with its name.
        if (auto* s = o.as<SpriteRef>()) return *s && (*s)->name == *x;
        if (auto* c = o.as<ClipRef>()) return *c && (*c)->name == *x;
        return false;
    }
    // Swaps the sides so the name rule above is written once; the string is then on the left, so
    // this cannot recurse again.
    if (o.is<std::string>()) return o.equals(*this);
    if (auto* x = as<Vec3>()) {
        // Each axis may differ by less than 0.0001: x of 1 and 1.00005 are equal, 1 and 1.001 are
        // not.
        if (auto* y = o.as<Vec3>()) return glm::all(glm::lessThan(glm::abs(*x - *y), Vec3(1e-4f)));
        return false;
    }
    if (auto* x = as<Ref<SceneObject>>()) {
        if (auto* y = o.as<Ref<SceneObject>>()) return x->get() == y->get();
        return false;
    }
    if (auto* x = as<Ref<Component>>()) {
        if (auto* y = o.as<Ref<Component>>()) return x->get() == y->get();
        return false;
    }
    // The same shared record, or two records of equal fields.
    if (record() && record() == o.record()) return true;
    // Rotations, colors, templates, lists and separate records end up here, so they are equal when
    // their text is.
    return describe() == o.describe();
}

}  // namespace fps
