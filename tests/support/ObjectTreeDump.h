/*
 * Appends an object's pose, components and readable fields to a string and then does the same for
 * its children. dumpValue formats each value and calls itself for the entries of a list;
 * dumpNumber sets the precision of floating-point numbers. The result is meant for plain string
 * comparison, so the order of children, components and fields counts as part of the content.
 * Nothing here changes the objects.
 */
#pragma once
// A built object tree as text, one line per object, component and field: what two ways of
// writing the same content must agree on (paths, active flags, poses, components in order, their
// reflected values, references as paths).
#include <cstdio>
#include <string>
#include <variant>

#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Record.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Value.h"

namespace fps::test {

inline std::string dumpNumber(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

// std::visit picks the overload for the type held. A new kind of value that no overload accepts
// stops the build here.
inline std::string dumpValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return dumpNumber(d); }
        // The quotes keep the text "null" distinct from an empty value, but quotes inside the
        // string are not escaped.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Vec3& p) const {
            return "(" + dumpNumber(p.x) + " " + dumpNumber(p.y) + " " + dumpNumber(p.z) + ")";
        }
        std::string operator()(const Quat& q) const {
            return "q(" + dumpNumber(q.w) + " " + dumpNumber(q.x) + " " + dumpNumber(q.y) + " " + dumpNumber(q.z) + ")";
        }
        std::string operator()(const Color& c) const {
            return "rgba(" + dumpNumber(c.r) + " " + dumpNumber(c.g) + " " + dumpNumber(c.b) + " " + dumpNumber(c.a) + ")";
        }
        // Paths are used because object addresses would differ between two builds of the same
        // content.
        std::string operator()(const Ref<SceneObject>& o) const { return o ? o->path() : "null"; }
        // The class name follows the path, so two components of one class on the same object print
        // the same.
        std::string operator()(const Ref<Component>& c) const {
            return c ? c->gameObject().path() + ":" + c->classInfo().name : "null";
        }
        std::string operator()(const TemplateRef& t) const { return t ? "template " + t->name() : "null"; }
        std::string operator()(const SpriteRef& s) const { return s ? "sprite " + s->name : "null"; }
        std::string operator()(const ClipRef& c) const { return c ? "clip " + c->name : "null"; }
        std::string operator()(const std::shared_ptr<ValueList>& l) const {
            std::string out = "[";
            // A null list skips the loop and prints [] just like an empty one. Nested lists come
            // back through this same visitor.
            for (size_t i = 0; l && i < l->size(); ++i) out += (i ? ", " : "") + std::visit(*this, (*l)[i].v);
            return out + "]";
        }
        std::string operator()(const std::shared_ptr<Record>& r) const { return r ? r->describe() : "null"; }
    };
    return std::visit(Visitor{}, value.v);
}

/// The object and everything under it, depth first, children in order.
inline void dumpObjectTree(const SceneObject& o, std::string& out) {
    // The inactive mark reflects the object's own flag, so children of an inactive parent are not
    // marked for that reason.
    out += o.path() + (o.activeSelf() ? "" : " [inactive]") + " tag=" + o.tag() + " layer=" + std::to_string(o.layer()) +
           " pos=" + dumpValue(Value(o.localPosition())) + " rot=" + dumpValue(Value(o.localRotation())) +
           " scale=" + dumpValue(Value(o.localScale())) + "\n";
    for (const auto& c : o.components()) {
        const ClassInfo& info = c->classInfo();
        out += "  :" + info.name + (c->enabled() ? "" : " [disabled]") + "\n";
        // Fields without a getter cannot be read and are left out.
        for (const FieldInfo& f : info.fields)
            if (f.get) out += "    " + f.name + " = " + dumpValue(f.get(*c)) + "\n";
    }
    for (const SceneObject* child : o.children()) dumpObjectTree(*child, out);
}

// Starts with an empty string, whereas the overload above appends to whatever the caller passes.
inline std::string dumpObjectTree(const SceneObject& o) {
    std::string out;
    dumpObjectTree(o, out);
    return out;
}

}  // namespace fps::test
