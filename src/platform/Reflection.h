#pragma once
// One registry per component class: its factory, fields and operations, declared next to the class
// (static void reflect(ClassBuilder<T>&)). Scene loading, bindings, delayed calls, messages, animation
// events and scenario scripts all go through it.
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/TimedRoutine.h"
#include "platform/Value.h"

namespace fps {

class Component;
class SceneObject;
struct ClassInfo;
struct RecordInfo;

enum class FieldKind { Bool, Int, Float, String, Vec3, Quat, Color, Object, Component, Template, Sprite, Clip, List, Record };

const char* fieldKindName(FieldKind kind);

struct FieldType {
    FieldKind kind = FieldKind::Int;
    /// For component references: finds the referenced component on an object.
    std::function<Component*(SceneObject&)> pickComponent;
    std::string componentClass;  ///< for messages: the C++ class name of the referenced component
    std::shared_ptr<FieldType> element;  ///< for lists
    const RecordInfo* record = nullptr;  ///< for records: the record class
    /// For numbers: the values the field can hold (ClassBuilder::range); others are refused.
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    /// "float", "float from 0.0001", "int from 0 to 2", "list of float".
    std::string describe() const;
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<Value(const Component&)> get;
    /// Returns false when the value does not fit the field's type (always, for a read-only one).
    std::function<bool(Component&, const Value&)> set;
    /// State a script may read but no file or script may write (a path's remaining distance).
    bool readOnly = false;
    /// A string field that takes only these names (a shape); empty: any string.
    std::vector<std::string> choices;
};

struct OperationInfo {
    std::string name;
    bool hasArg = false;
    FieldType argType;
    /// Calls the operation; returns false when the argument does not fit.
    std::function<bool(Component&, const Value&)> call;
};

/// Which per-frame hooks a class overrides; only those components join the frame step's lists.
struct HookMask {
    bool frame = true;
    bool physicsTick = true;
    bool afterFrame = true;
};

struct ClassInfo {
    std::string name;
    HookMask hooks;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
};

// ---- value codecs: how a C++ field type maps onto Value ----

template <class T, class = void>
struct FieldCodec;

#define FPS_SIMPLE_CODEC(CppType, Kind)                                           \
    template <>                                                                   \
    struct FieldCodec<CppType> {                                                  \
        static FieldType type() { FieldType t; t.kind = FieldKind::Kind; return t; } \
        static Value get(const CppType& x);                                       \
        static bool set(CppType& x, const Value& v);                              \
    };
FPS_SIMPLE_CODEC(bool, Bool)
FPS_SIMPLE_CODEC(int, Int)
FPS_SIMPLE_CODEC(float, Float)
FPS_SIMPLE_CODEC(double, Float)
FPS_SIMPLE_CODEC(std::string, String)
FPS_SIMPLE_CODEC(Vec3, Vec3)
FPS_SIMPLE_CODEC(Quat, Quat)
FPS_SIMPLE_CODEC(Color, Color)
FPS_SIMPLE_CODEC(Ref<SceneObject>, Object)
FPS_SIMPLE_CODEC(TemplateRef, Template)
FPS_SIMPLE_CODEC(SpriteRef, Sprite)
FPS_SIMPLE_CODEC(ClipRef, Clip)
#undef FPS_SIMPLE_CODEC

Component* componentOfValue(const Value& v);
Component* firstComponentOfType(SceneObject& obj, bool (*test)(Component*));

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldType type() {
        FieldType t;
        t.kind = FieldKind::Component;
        t.pickComponent = [](SceneObject& o) -> Component* {
            return firstComponentOfType(o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        };
        t.componentClass = typeid(T).name();
        return t;
    }
    static Value get(const Ref<T>& x) { return Value(Ref<Component>(x.get())); }
    static bool set(Ref<T>& x, const Value& v) {
        if (v.isNull()) { x.reset(); return true; }
        Component* c = componentOfValue(v);
        if (!c) return false;
        T* t = dynamic_cast<T*>(c);
        if (!t) return false;
        x.reset(t);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static FieldType type() {
        FieldType t;
        t.kind = FieldKind::List;
        t.element = std::make_shared<FieldType>(FieldCodec<T>::type());
        return t;
    }
    static Value get(const std::vector<T>& xs) {
        ValueList out;
        out.reserve(xs.size());
        for (const auto& x : xs) out.push_back(FieldCodec<T>::get(x));
        return Value(std::move(out));
    }
    static bool set(std::vector<T>& xs, const Value& v) {
        if (v.isNull()) { xs.clear(); return true; }
        const ValueList* l = v.list();
        if (!l) return false;
        std::vector<T> out(l->size());
        for (size_t i = 0; i < l->size(); ++i)
            if (!FieldCodec<T>::set(out[i], (*l)[i])) return false;
        xs = std::move(out);
        return true;
    }
};

/// Lists of flags: std::vector<bool> hands out proxies rather than bool&, so it has its own codec.
template <>
struct FieldCodec<std::vector<bool>> {
    static FieldType type() {
        FieldType t;
        t.kind = FieldKind::List;
        t.element = std::make_shared<FieldType>(FieldCodec<bool>::type());
        return t;
    }
    static Value get(const std::vector<bool>& xs) {
        ValueList out;
        out.reserve(xs.size());
        for (bool x : xs) out.push_back(FieldCodec<bool>::get(x));
        return Value(std::move(out));
    }
    static bool set(std::vector<bool>& xs, const Value& v) {
        if (v.isNull()) { xs.clear(); return true; }
        const ValueList* l = v.list();
        if (!l) return false;
        std::vector<bool> out(l->size());
        for (size_t i = 0; i < l->size(); ++i) {
            bool b = false;
            if (!FieldCodec<bool>::set(b, (*l)[i])) return false;
            out[i] = b;
        }
        xs = std::move(out);
        return true;
    }
};

// ---- the builder each class's reflect() fills ----

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// A configured field, by member pointer (members of base classes work too).
    template <class C, class M>
    ClassBuilder& field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<M>::type();
        f.get = [member](const Component& c) { return FieldCodec<M>::get(static_cast<const C&>(c).*member); };
        f.set = [member](Component& c, const Value& v) { return FieldCodec<M>::set(static_cast<C&>(c).*member, v); };
        lastField_ = name;
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    /// The last field declared takes only these strings; any other is refused like a wrong type.
    ClassBuilder& oneOf(std::vector<std::string> names) {
        FieldInfo& f = *std::find_if(info_.fields.begin(), info_.fields.end(),
                                     [&](const FieldInfo& x) { return x.name == lastField_; });
        f.choices = std::move(names);
        f.set = [inner = f.set, names = f.choices](Component& c, const Value& v) {
            const std::string* s = v.as<std::string>();
            if (!s || std::find(names.begin(), names.end(), *s) == names.end()) return false;
            return inner(c, v);
        };
        return *this;
    }

    /// The last field declared holds only numbers from least to most: a file or script that writes
    /// another is refused like a wrong type (an error naming the field; the value is kept).
    ClassBuilder& range(double least, double most = std::numeric_limits<double>::infinity()) {
        FieldInfo& f = *std::find_if(info_.fields.begin(), info_.fields.end(),
                                     [&](const FieldInfo& x) { return x.name == lastField_; });
        f.type.least = least;
        f.type.most = most;
        f.set = [inner = f.set, least, most](Component& c, const Value& v) {
            double d;
            if (v.toDouble(d) && !(d >= least && d <= most)) return false;
            return inner(c, v);
        };
        return *this;
    }

    /// A field read and written through accessors (for values with side effects, like a fill amount).
    template <class M, class C, class G, class S>
    ClassBuilder& property(const std::string& name, G (C::*getter)() const, void (C::*setter)(S)) {
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<M>::type();
        f.get = [getter](const Component& c) { return FieldCodec<M>::get((static_cast<const C&>(c).*getter)()); };
        f.set = [setter](Component& c, const Value& v) {
            M m{};
            if (!FieldCodec<M>::set(m, v)) return false;
            (static_cast<C&>(c).*setter)(m);
            return true;
        };
        lastField_ = name;
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    /// State that scripts and tests read but nothing writes through the registry.
    template <class M, class C, class G>
    ClassBuilder& readOnly(const std::string& name, G (C::*getter)() const) {
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<M>::type();
        f.readOnly = true;
        f.get = [getter](const Component& c) { return FieldCodec<M>::get((static_cast<const C&>(c).*getter)()); };
        f.set = [](Component&, const Value&) { return false; };
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    /// An operation with no argument. Operations returning a TimedRoutine are started as routines of
    /// the component they are called on.
    template <class C, class R>
    ClassBuilder& op(const std::string& name, R (C::*fn)()) {
        OperationInfo o;
        o.name = name;
        o.call = [fn](Component& c, const Value&) {
            invokeAndStart(c, [&] { return (static_cast<C&>(c).*fn)(); });
            return true;
        };
        replaceOrAdd(info_.operations, std::move(o));
        return *this;
    }

    /// An operation with one argument (int, float, bool, string, vector, or a reference).
    template <class C, class R, class A>
    ClassBuilder& op(const std::string& name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OperationInfo o;
        o.name = name;
        o.hasArg = true;
        o.argType = FieldCodec<Arg>::type();
        o.call = [fn](Component& c, const Value& v) {
            Arg a{};
            if (!FieldCodec<Arg>::set(a, v)) return false;
            invokeAndStart(c, [&] { return (static_cast<C&>(c).*fn)(a); });
            return true;
        };
        replaceOrAdd(info_.operations, std::move(o));
        return *this;
    }

private:
    template <class F>
    static void invokeAndStart(Component& c, F&& f);

    template <class X>
    static void replaceOrAdd(std::vector<X>& xs, X x) {
        for (auto& e : xs)
            if (e.name == x.name) { e = std::move(x); return; }
        xs.push_back(std::move(x));
    }

    ClassInfo& info_;
    std::string lastField_;
};

/// Every registered class, by name and by C++ type.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    template <class T>
    const ClassInfo& add(const std::string& name) {
        if (const ClassInfo* existing = find(std::type_index(typeid(T)))) return *existing;
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->type = typeid(T);
        info->factory = [] { return std::unique_ptr<Component>(new T()); };
        // &T::onFrame names Component's own member unless some class down to T overrides it.
        using Hook = void (Component::*)();
        info->hooks.frame = !std::is_same_v<decltype(&T::onFrame), Hook>;
        info->hooks.physicsTick = !std::is_same_v<decltype(&T::onPhysicsTick), Hook>;
        info->hooks.afterFrame = !std::is_same_v<decltype(&T::onAfterFrame), Hook>;
        ClassBuilder<T> builder(*info);
        T::reflect(builder);
        return store(std::move(info));
    }

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> all() const;

private:
    const ClassInfo& store(std::unique_ptr<ClassInfo> info);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, const ClassInfo*> byName_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

/// Registers every component class of the game (the one list, in src/app/ComponentList.cpp).
void registerAllComponents();

}  // namespace fps

#include "platform/Component.h"

namespace fps {
template <class T>
template <class F>
void ClassBuilder<T>::invokeAndStart(Component& c, F&& f) {
    using R = decltype(f());
    if constexpr (std::is_same_v<R, TimedRoutine>) {
        c.startRoutine(f());
    } else {
        f();
    }
}
}  // namespace fps
