#pragma once
// One description file read as strictly as the game reads its content: comments allowed; nesting
// past the game's limit, numbers that do not fit a double, duplicate keys, NUL bytes and bad UTF-8
// refused with the line. Members keep their order (the frame's objects are written as they stand),
// and every value knows its line, so each reader's error can say "file:line: key ...".
#include <memory>
#include <string>
#include <unordered_map>

#include "Json.h"

namespace fps::levelgen {

class DescriptionJson {
public:
    /// Parses text; a fault throws GenError "file:line: invalid JSON: why".
    static DescriptionJson parse(const std::string& file, const std::string& text);

    const Json& root() const { return *root_; }
    const std::string& file() const { return file_; }
    /// 1-based line where a value of this file starts (0 for a value from elsewhere).
    int lineOf(const Json& node) const;
    /// "file:line" of a value (just "file" for a value from elsewhere), for an error's start.
    std::string at(const Json& node) const;
    /// Throws GenError "file:line: message".
    [[noreturn]] void fail(const Json& node, const std::string& message) const;

private:
    std::string file_;
    std::unique_ptr<Json> root_;  ///< on the heap: the line map holds its nodes' addresses
    std::unordered_map<const Json*, int> lines_;
};

/// Whether a text may stand in a "//" comment of a written file: no control characters (a line
/// break would end the comment and leave the rest as text the reader refuses).
bool isCommentSafe(const std::string& text);

/// Parses a written file's text as the game's strict reader will and checks that its numbers fit
/// the fields that read them, or throws GenError naming `what` and the line.
void checkReadsBack(const std::string& what, const std::string& text);

}  // namespace fps::levelgen
