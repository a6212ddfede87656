#pragma once
// Writes JSON the way the scene files are kept: a value that fits the line goes on one line, a
// longer object or list puts one member per line, indented one blank per level (the files are big). Numbers in their shortest exact form. The same
// value always gives the same bytes, so a regenerated scene can be compared with the committed one.
#include <string>

#include "Json.h"

namespace fps::levelgen {

class JsonWriter {
public:
    explicit JsonWriter(int width = 160, int step = 1) : width_(width), step_(step) {}
    /// The value as text, without a trailing newline.
    std::string write(const Json& value) const;
    /// The value on one line.
    static std::string inlineText(const Json& value);

private:
    void emit(const Json& value, int indent, int column, std::string& out) const;
    int width_;
    int step_;  ///< indent per level
};

}  // namespace fps::levelgen
