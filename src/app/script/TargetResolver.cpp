/*
 * Walks a written target through the running game and ends with a node that holds a value and,
 * where allowed, the way to write it. resolve() finds the starting node from a path, a root or a
 * component class, then lets member(), element() and component() replace that same node once per
 * step. Values are read at the moment of the walk, while writes are closures that run later, so
 * those on objects and components hold a Ref and test it again when called. The declared type
 * travels with the node, so that a caller can ask fits() for a reason before it writes.
 */
#include "app/script/TargetResolver.h"

#include <cmath>
#include <limits>

#include "platform/Record.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRoots.h"
#include "platform/World.h"

namespace fps {

namespace {

// An empty write marks the node as read-only, and a null type makes fits() accept whatever it is
// given.
ScriptNode valueNode(Value v, std::function<bool(const Value&)> write = {}, const FieldType* type = nullptr) {
    ScriptNode n;
    n.kind = ScriptNode::Kind::Value;
    n.value = std::move(v);
    n.write = std::move(write);
    n.type = type;
    return n;
}

ScriptNode objectNode(SceneObject* o) {
    ScriptNode n;
    n.kind = ScriptNode::Kind::Object;
    n.object = Ref<SceneObject>(o);
    return n;
}

ScriptNode componentNode(Component* c) {
    ScriptNode n;
    n.kind = ScriptNode::Kind::Component;
    n.component = Ref<Component>(c);
    return n;
}

// A value holding a reference reads on as the object or component it names.
bool follow(ScriptNode& n, std::string& why) {
    // Plain values pass through unchanged with true, so callers must look at the kind again
    // afterwards. Only a null reference is an error.
    if (n.kind != ScriptNode::Kind::Value) return true;
    if (auto* o = n.value.as<Ref<SceneObject>>()) {
        if (!*o) { why = "reference is null"; return false; }
        n = objectNode(o->get());
    } else if (auto* c = n.value.as<Ref<Component>>()) {
        if (!*c) { why = "reference is null"; return false; }
        n = componentNode(c->get());
    }
    return true;
}

// Builds the write closure for a SceneObject setter. T is the setter's parameter type; stripping
// const and & lets a setter taking const Vec3& look for a plain Vec3 in the value.
template <class T>
std::function<bool(const Value&)> writer(Ref<SceneObject> ref, void (SceneObject::*set)(T)) {
    using Arg = std::remove_cvref_t<T>;
    return [ref, set](const Value& v) {
        auto* p = v.as<Arg>();
        // The object may have gone since the target was resolved, so the reference is tested at
        // write time, not when the closure is made.
        if (!p || !ref) return false;
        (ref.get()->*set)(*p);
        return true;
    };
}

}  // namespace

// A bare root such as @Time has no value of its own and reads as an empty one; only its fields
// carry data.
Value ScriptNode::read() const {
    switch (kind) {
        case Kind::Object: return Value(object);
        case Kind::Component: return Value(component);
        case Kind::Value: return value;
        case Kind::Root: return Value();
    }
    return Value();
}

TargetResolver::TargetResolver(World& world, const std::vector<ScriptRoot>& localRoots)
    : world_(world), localRoots_(localRoots) {}

const ScriptRoot* TargetResolver::findRoot(std::string_view name) const {
    for (const auto& r : localRoots_)
        if (r.name == name) return &r;
    return ScriptRoots::instance().find(name);
}

// On failure n is left at the last node reached, so callers should use it only after true.
bool TargetResolver::resolve(const ScriptTarget& t, ScriptNode& n, std::string& why) const {
    if (t.root == ScriptTarget::Root::Path) {
        SceneObject* o = world_.findObject(t.name);
        if (!o) { why = "no object " + t.name; return false; }
        n = objectNode(o);
    } else if (const ScriptRoot* root = findRoot(t.name)) {
        // Roots are looked up before component classes, so a root hides a class of the same name.
        // A root is a single thing, hence no [n] right after its name.
        if (t.hasNth) { why = "@" + t.name + " takes no index"; return false; }
        n = ScriptNode();
        n.kind = ScriptNode::Kind::Root;
        n.root = root;
    } else {
        const ClassInfo* info = ClassRegistry::instance().find(t.name);
        if (!info) { why = "no component class '" + t.name + "'"; return false; }
        Component* c = world_.findLive(*info, t.nth);
        if (!c) { why = "no live " + t.name + (t.nth ? "[" + std::to_string(t.nth) + "]" : ""); return false; }
        n = componentNode(c);
    }
    // Each step starts from what the one before left in n. For "/Root/Child[1]:Button.enabled" the
    // path gives an object, [1] its second child, :Button a component of that child and .enabled a
    // writable value.
    for (const auto& step : t.steps) {
        bool ok = step.kind == ScriptTarget::Step::Kind::Member ? member(n, step.name, why)
                  : step.kind == ScriptTarget::Step::Kind::Index ? element(n, step.index, why)
                                                                 : component(n, step.name, why);
        if (!ok) return false;
    }
    return true;
}

// Tries the kinds in turn: a root's field first, then whatever a reference leads to, then records,
// and last a list's size.
bool TargetResolver::member(ScriptNode& n, const std::string& name, std::string& why) const {
    if (n.kind == ScriptNode::Kind::Root) {
        const ScriptRootField* f = n.root->field(name);
        if (!f) { why = "@" + n.root->name + " has no '" + name + "'"; return false; }
        World& w = world_;
        std::function<bool(const Value&)> write;
        // The closure takes its own copy of the root's write function and a reference to the
        // world, so it needs neither this resolver nor the root entry later.
        if (f->write) write = [&w, set = f->write](const Value& v) { return set(w, v); };
        n = valueNode(f->read ? f->read(w) : Value(), std::move(write));
        return true;
    }
    if (!follow(n, why)) return false;
    if (n.kind == ScriptNode::Kind::Object) return objectMember(n, name, why);
    if (n.kind == ScriptNode::Kind::Component) return componentMember(n, name, why);
    if (auto* held = n.value.as<std::shared_ptr<Record>>()) return recordMember(n, *held, name, why);
    if (const ValueList* l = n.value.list()) {
        if (name == "count" || name == "Count" || name == "Length") {
            n = valueNode(Value(int(l->size())));
            return true;
        }
        why = "a list has only 'count'";
        return false;
    }
    why = "'" + name + "' of a plain value " + n.value.describe();
    return false;
}

// The names tested here win over component fields. A component field that is also called "name" or
// "tag" is reached by naming the component first, as in "/Canvas/Coins:Class.name".
bool TargetResolver::objectMember(ScriptNode& n, const std::string& name, std::string& why) const {
    SceneObject* o = n.object.get();
    if (!o) { why = "object is gone"; return false; }
    Ref<SceneObject> ref = n.object;
    // The entries without a second argument, such as name, tag or childCount, get no writer and so
    // can only be read.
    if (name == "active" || name == "activeSelf") n = valueNode(Value(o->activeSelf()), writer<bool>(ref, &SceneObject::setActive));
    else if (name == "activeInHierarchy") n = valueNode(Value(o->activeInHierarchy()));
    else if (name == "name") n = valueNode(Value(o->name()));
    else if (name == "tag") n = valueNode(Value(o->tag()));
    else if (name == "layer") {
        n = valueNode(Value(o->layer()), [ref](const Value& v) {
            std::int64_t i;
            // Layers run from 0 to 31, so 32 is refused, and so is a real such as 3.0, because the
            // value must be held as an integer.
            if (!v.is<std::int64_t>() || !v.toInt(i) || i < 0 || i > 31 || !ref) return false;
            ref->setLayer(int(i));
            return true;
        });
    }
    else if (name == "position") n = valueNode(Value(o->position()), writer<const Vec3&>(ref, &SceneObject::setPosition));
    else if (name == "localPosition") n = valueNode(Value(o->localPosition()), writer<const Vec3&>(ref, &SceneObject::setLocalPosition));
    else if (name == "rotation") n = valueNode(Value(o->eulerAngles()), writer<const Vec3&>(ref, &SceneObject::setEulerAngles));
    else if (name == "localRotation") n = valueNode(Value(o->localEulerAngles()), writer<const Vec3&>(ref, &SceneObject::setLocalEulerAngles));
    else if (name == "scale") n = valueNode(Value(o->localScale()), writer<const Vec3&>(ref, &SceneObject::setLocalScale));
    else if (name == "childCount") n = valueNode(Value(int(o->children().size())));
    else if (name == "parent") n = valueNode(Value(Ref<SceneObject>(o->parent())));
    else {
        // A field of the first component that has one: "/Canvas/Coins.text" reads the label.
        for (auto& c : o->components())
            if (!c->destroyed() && c->classInfo().field(name)) {
                // n moves on to the component before its field is read, so a later write lands on
                // that component. Component order decides when several have the field.
                n = componentNode(c.get());
                return componentMember(n, name, why);
            }
        why = "object " + o->path() + " has no property '" + name + "'";
        return false;
    }
    return true;
}

bool TargetResolver::componentMember(ScriptNode& n, const std::string& name, std::string& why) const {
    Component* c = n.component.get();
    if (!c) { why = "component is gone"; return false; }
    Ref<Component> ref = n.component;
    // "enabled" and "gameObject" are tested before the reflected fields and so hide fields with
    // those names.
    if (name == "enabled") {
        n = valueNode(Value(c->enabled()), [ref](const Value& v) {
            auto* b = v.as<bool>();
            if (!b || !ref) return false;
            ref->setEnabled(*b);
            return true;
        });
    } else if (name == "gameObject") {
        // Wrapped as a reference value, which follow() opens up when the chain goes on, as in
        // ".gameObject.tag".
        n = valueNode(Value(Ref<SceneObject>(&c->gameObject())));
    } else if (const FieldInfo* f = c->classInfo().field(name)) {
        std::function<bool(const Value&)> write;
        // A read-only field keeps an empty write, so a caller can tell "cannot be written" from a
        // value that does not fit.
        if (!f->readOnly) write = [ref, f](const Value& v) { return ref && f->set(*ref.get(), v); };
        n = valueNode(f->get(*c), std::move(write), &f->type);
    } else {
        why = c->describe() + " has no field '" + name + "'";
        return false;
    }
    return true;
}

// The record is taken by value on purpose: the caller's pointer lives inside n.value, which is
// overwritten below.
bool TargetResolver::recordMember(ScriptNode& n, std::shared_ptr<Record> record, const std::string& name,
                                  std::string& why) const {
    if (!record) { why = "record is null"; return false; }
    const RecordFieldInfo* f = record->recordInfo().field(name);
    if (!f) { why = record->recordInfo().name + " has no field '" + name + "'"; return false; }
    // The record is shared: a write reaches every list and component that holds it.
    auto write = [record, f](const Value& v) { return f->set(*record, v); };
    // The closure shares ownership, so the record outlives its list or component for as long as
    // the node is kept.
    n = valueNode(f->get(*record), std::move(write), &f->type);
    return true;
}

bool TargetResolver::element(ScriptNode& n, size_t index, std::string& why) const {
    // On an object the index picks a child; on a value it picks a list element.
    if (n.kind == ScriptNode::Kind::Object) {
        SceneObject* o = n.object.get();
        if (!o) { why = "object is gone"; return false; }
        SceneObject* ch = o->child(index);
        if (!ch) { why = "no child " + std::to_string(index) + " of " + o->path(); return false; }
        n = objectNode(ch);
        return true;
    }
    const ValueList* l = n.kind == ScriptNode::Kind::Value ? n.value.list() : nullptr;
    if (!l) { why = "[" + std::to_string(index) + "] of something that is not a list"; return false; }
    // A list of 3 takes 0 to 2; for an empty list each index fails.
    if (index >= l->size()) {
        why = "index " + std::to_string(index) + " outside a list of " + std::to_string(l->size());
        return false;
    }
    // An element is written by writing its whole list back, with that one element replaced.
    std::function<bool(const Value&)> write;
    // Writers nest. Writing grid[1][0] replaces element 0 in a copy of row 1, hands that row to
    // the writer of grid[1], which puts it into a copy of grid and writes the field. If the list
    // itself is read-only, so are its elements.
    if (n.write)
        write = [list = *l, index, writeList = n.write](const Value& v) mutable {
            // The copy dates from the resolve, so the other elements are written back as they were
            // then. Resolve again before writing if the list may have changed.
            list[index] = v;
            return writeList(Value(list));
        };
    const FieldType* elementType = n.type && n.type->kind == FieldKind::List ? n.type->element.get() : nullptr;
    // l points into n.value, so the element is copied into the new node before n is replaced.
    n = valueNode((*l)[index], std::move(write), elementType);
    return true;
}

bool TargetResolver::component(ScriptNode& n, const std::string& cls, std::string& why) const {
    if (n.kind == ScriptNode::Kind::Value && !follow(n, why)) return false;
    // Going through the owning object makes "@A:B" find the B that sits beside that A.
    if (n.kind == ScriptNode::Kind::Component && n.component) n = objectNode(&n.component->gameObject());
    if (n.kind != ScriptNode::Kind::Object || !n.object) { why = "':" + cls + "' needs an object"; return false; }
    Component* comp = n.object->getComponent(cls);
    if (!comp) { why = n.object->path() + " has no component " + cls; return false; }
    n = componentNode(comp);
    return true;
}

bool TargetResolver::fits(const FieldType* type, const Value& v, std::string& why) {
    if (!type) return true;
    double d;
    // Only numbers are checked here. Other kinds of value count as fitting and are left for the
    // writer or operation to accept or refuse.
    if (!v.isNumber() || !v.toDouble(d)) return true;
    if (type->kind == FieldKind::Int) {
        std::int64_t i = 0;
        // A real without a fraction passes for an int: 3.0 fits, 3.5 does not, and 2147483648
        // fails the range test below.
        const bool whole = v.is<std::int64_t>() ? v.toInt(i) : std::floor(d) == d;
        if (whole && d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max()))
            return true;
        why = "an int field holds whole numbers from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
              std::to_string(std::numeric_limits<int>::max());
        return false;
    }
    // Only the size matters, not precision: 0.1 fits although a float rounds it, while 1e39 is
    // refused.
    if (type->kind == FieldKind::Float && std::abs(d) > double(std::numeric_limits<float>::max())) {
        why = "a float field holds at most ±3.4e38";
        return false;
    }
    return true;
}

}  // namespace fps
