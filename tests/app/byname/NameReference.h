#pragma once
// One place where content or code names a class, an operation or a field for the reflection
// registry to find at run time, and how it resolves against the registry of this build.
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace fps::test {

/// What the call passes to an operation.
struct ArgumentUse {
    enum Kind {
        None,     ///< no argument: the operation must take none
        Given,    ///< a value of a known kind (the sample): the operation must take it
        Unknown,  ///< some value whose kind the text does not tell: the operation must take one
        Any,      ///< not checked (a stand-in that only names the operation)
    };
    Kind kind = None;
    Value sample;  ///< for Given

    static ArgumentUse none() { return {None, {}}; }
    static ArgumentUse given(Value v) { return {Given, std::move(v)}; }
    static ArgumentUse unknown() { return {Unknown, {}}; }
    static ArgumentUse any() { return {Any, {}}; }
    std::string describe() const;
};

struct NameReference {
    enum Kind {
        Class,      ///< a component class
        Operation,  ///< an operation of `className`
        Field,      ///< a field of `className`
    };
    Kind kind = Class;
    /// "*" when the receiver is only known at run time (a message, a component at hand): some
    /// registered class must have the member.
    std::string className;
    std::string member;  ///< operation or field
    ArgumentUse argument;  ///< what an operation is called with, or what a field is given
    std::string where;  ///< "file:line"
    std::string what;   ///< how it was written, for the report
};

/// How one reference fares. `missing` holds the names (`Class`, `Class.member`, `*.operation`) whose
/// absence is the whole fault, so a list of names that a later part of the game brings may excuse it;
/// a fault that no such list excuses (an argument that does not fit) leaves `missing` empty.
struct NameVerdict {
    bool resolved = true;
    std::string problem;
    std::vector<std::string> missing;
};

NameVerdict resolveName(const NameReference& ref);

/// Whether a name of the expected list (`Class`, `Class.member` or `*.operation`) is now in the
/// registry.
bool nameResolves(const std::string& name);

}  // namespace fps::test
