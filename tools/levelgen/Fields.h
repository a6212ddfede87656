#pragma once
// Typed reads of one object of a description. Every error names the file, the line of the value
// at fault and its key ("Env_3.json:7: \"sun.intensity\" must be a number from 0 to 100, not
// 1e+300"), so a wrong type, a number out of range or a missing key is a message, never an abort.
#include <string>

#include "Color.h"
#include "DescriptionJson.h"

namespace fps::levelgen {

class Fields {
public:
    /// `context` leads the messages ("level 3", "kind 0 (pistol)"; empty for none) and `path`
    /// qualifies the keys ("sun" gives "sun.color"). Throws unless `object` is an object.
    Fields(const DescriptionJson& doc, const Json& object, std::string context = {}, std::string path = {});

    const DescriptionJson& doc() const { return doc_; }
    const Json& object() const { return object_; }
    bool has(const char* key) const;
    /// The member, or an error that it is missing.
    const Json& value(const char* key) const;
    std::string text(const char* key) const;
    std::string text(const char* key, const std::string& fallback) const;
    /// A number within [lo, hi].
    double number(const char* key, double lo, double hi) const;
    double number(const char* key, double lo, double hi, double fallback) const;
    /// A whole number within [lo, hi].
    long long whole(const char* key, long long lo, long long hi) const;
    Rgb color(const char* key) const;
    /// A member that must be a list.
    const Json& list(const char* key) const;
    /// A member that must be an object, read with this context and the key added to the path.
    Fields child(const char* key) const;

    /// "\"path.key\"" as messages name it.
    std::string label(const char* key) const;
    /// Throws GenError "file:line: context: message" at the value's line.
    [[noreturn]] void fail(const Json& node, const std::string& message) const;

private:
    const DescriptionJson& doc_;
    const Json& object_;
    std::string context_, path_;
};

/// A value as a message shows it: a short text of its JSON.
std::string shown(const Json& value);

/// Whether a value is a number within [lo, hi] (whole when asked).
bool numberWithin(const Json& v, double lo, double hi, bool whole = false);

/// A block copied into the written files as it stands (the frame's objects, components): every
/// number in it must fit the field that reads it, a float or a 32-bit whole number (a mask may use
/// all 32 bits unsigned). Throws naming the file, the line and `what`.
void checkNumbersFit(const DescriptionJson& doc, const Json& block, const std::string& what);

/// A list of components copied as they stand: objects with a "class" text each.
void checkComponents(const DescriptionJson& doc, const Json& list, const std::string& what);

/// Scene objects copied as they stand: objects with an optional "components" list and "children".
void checkObjects(const DescriptionJson& doc, const Json& list, const std::string& what);

}  // namespace fps::levelgen
