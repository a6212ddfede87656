/*
 * Resolves a reference in two steps: first the class and member are looked up in the registry,
 * then the argument is tried against the member's type. The outcome of the first step decides
 * whether the verdict carries missing names, which a list may excuse, or only a problem text. A
 * class of "*" repeats both steps over the registered classes until one fits. nameResolves()
 * answers the simpler question for a listed name and looks at no argument.
 */
#include "app/byname/NameReference.h"

#include <fmt/format.h>

#include "platform/Reflection.h"

namespace fps::test {

namespace {

/// Whether the member's own codec takes the value, as a call or a write would.
bool takes(const FieldType& type, const Value& v) {
    // The converted value is thrown away; only the codec's answer counts. Going through the codec
    // keeps this check in step with the conversions it really allows.
    switch (type.kind) {
        case FieldKind::Bool: { bool x; return FieldCodec<bool>::set(x, v); }
        case FieldKind::Int: { int x; return FieldCodec<int>::set(x, v); }
        case FieldKind::Float: { float x; return FieldCodec<float>::set(x, v); }
        case FieldKind::String: { std::string x; return FieldCodec<std::string>::set(x, v); }
        default: return false;  // texts only pass numbers, strings and flags
    }
}

const char* kindOf(const Value& v) {
    if (v.is<bool>()) return "bool";
    if (v.is<std::int64_t>()) return "int";
    if (v.is<double>()) return "float";
    if (v.is<std::string>()) return "string";
    return "value";
}

/// Empty when the operation can be called this way, else why not.
std::string operationProblem(const std::string& cls, const OperationInfo& op, const ArgumentUse& arg) {
    const std::string name = cls + "." + op.name;
    switch (arg.kind) {
        case ArgumentUse::Any: return {};
        case ArgumentUse::None:
            if (!op.hasArg) return {};
            return fmt::format("{} takes an argument ({}) and is given none", name, op.argType.describe());
        case ArgumentUse::Unknown:
            // The kind of the value is not known here, so only the number of arguments can be
            // compared.
            return op.hasArg ? "" : fmt::format("{} takes no argument and is given one", name);
        case ArgumentUse::Given:
            if (!op.hasArg) return fmt::format("{} takes no argument and is given {}", name, arg.describe());
            if (!takes(op.argType, arg.sample))
                return fmt::format("{} takes {} and is given {}", name, op.argType.describe(), arg.describe());
            return {};
    }
    return {};
}

// Only a Given value is tested. A read (Any) or a value of unknown kind passes once the field
// exists.
std::string fieldProblem(const std::string& cls, const FieldInfo& f, const ArgumentUse& arg) {
    if (arg.kind != ArgumentUse::Given || takes(f.type, arg.sample)) return {};
    return fmt::format("{}.{} holds {} and is given {}", cls, f.name, f.type.describe(), arg.describe());
}

/// Empty when the member is there and takes the argument; `named` tells whether it is there.
std::string memberProblem(const ClassInfo& cls, const NameReference& ref, bool& named) {
    // Operations and fields are looked up separately, so a field does not satisfy a call of the
    // same name. When `named` comes back false the returned text is empty too, so callers must
    // test `named` before they take an empty text for success.
    if (ref.kind == NameReference::Operation) {
        const OperationInfo* op = cls.operation(ref.member);
        named = op != nullptr;
        return op ? operationProblem(cls.name, *op, ref.argument) : "";
    }
    const FieldInfo* f = cls.field(ref.member);
    named = f != nullptr;
    return f ? fieldProblem(cls.name, *f, ref.argument) : "";
}

const char* memberWord(const NameReference& ref) { return ref.kind == NameReference::Operation ? "an operation" : "a field"; }

}  // namespace

std::string ArgumentUse::describe() const {
    switch (kind) {
        case None: return "no argument";
        case Given: return fmt::format("{} ({})", sample.describe(), kindOf(sample));
        case Unknown: return "an argument";
        case Any: return "any argument";
    }
    return {};
}

NameVerdict resolveName(const NameReference& ref) {
    const ClassRegistry& registry = ClassRegistry::instance();
    const std::string member = ref.className + "." + ref.member;
    // One class that has the member and takes the argument is enough. If several have it and none
    // takes the argument, the first refusal in registry order stands for them in the report.
    if (ref.className == "*") {
        std::string firstProblem;
        bool namedSomewhere = false;
        for (const ClassInfo* cls : registry.all()) {
            bool named = false;
            std::string why = memberProblem(*cls, ref, named);
            if (!named) continue;
            if (why.empty()) return {};
            namedSomewhere = true;
            if (firstProblem.empty()) firstProblem = why;
        }
        if (!namedSomewhere)
            return {false, fmt::format("no component class has {} '{}'", memberWord(ref), ref.member), {member}};
        // The name does exist, so `missing` stays empty and the list of expected names cannot hide
        // the wrong argument.
        return {false, "no class that has it takes this: " + firstProblem, {}};
    }
    const ClassInfo* cls = registry.find(ref.className);
    if (!cls) {
        // Without the class its member is missing as well, so both are named: an operation `open`
        // on an unknown Door gives `Door` and `Door.open`. A plain class reference gives `Door`
        // alone.
        std::vector<std::string> names{ref.className};
        if (ref.kind != NameReference::Class) names.push_back(member);
        return {false, "no component class '" + ref.className + "'", std::move(names)};
    }
    if (ref.kind == NameReference::Class) return {};
    bool named = false;
    std::string why = memberProblem(*cls, ref, named);
    if (!named) return {false, fmt::format("{} has no {} '{}'", ref.className, ref.kind == NameReference::Operation ? "operation" : "field", ref.member), {member}};
    if (!why.empty()) return {false, why, {}};
    return {};
}

// The name is split at its first dot: `Door` is looked up as a class, `Door.open` as a member of
// Door, and `*.open` as a member of some registered class.
bool nameResolves(const std::string& name) {
    const ClassRegistry& registry = ClassRegistry::instance();
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return registry.find(name) != nullptr;
    const std::string cls = name.substr(0, dot), member = name.substr(dot + 1);
    // A listed name does not say which sort of member it means, so an operation or a field will
    // do.
    auto has = [&](const ClassInfo& c) { return c.operation(member) || c.field(member); };
    if (cls == "*") {
        for (const ClassInfo* c : registry.all())
            if (has(*c)) return true;
        return false;
    }
    const ClassInfo* info = registry.find(cls);
    return info && has(*info);
}

}  // namespace fps::test
