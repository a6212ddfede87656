#pragma once
// The one JSON front end of every content file (scenes, templates, the small tables): JSON with
// comments, read from text of explicit length, with a nesting limit, numbers that must fit, and
// duplicate keys refused. Include from .cpp files only: it brings RapidJSON in.
#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fps {

/// Deeper than any content needs, shallow enough that every recursive walk over a file is safe
/// on any thread's stack.
inline constexpr int kJsonMaxDepth = 256;

/// Text offsets in parse order (a pre-order walk of the tree): where every value is (a scalar:
/// where it ends, on its own line; a container: its opening bracket), and where every key ends;
/// and where the text's newlines were before the parse.
struct JsonOffsets {
    std::vector<size_t> values;
    std::vector<size_t> keys;
    std::vector<size_t> newlines;
};

/// Parses text into doc, in place: strings are decoded where they stand and the document points
/// into text, so keep text unchanged while doc lives (it also gains a few NUL bytes at its end). On
/// failure returns false with the byte offset of the fault and a message ("Missing a comma or ']'
/// after an array element.", "number out of range", …).
bool parseStrictJson(std::string& text, rapidjson::Document& doc, JsonOffsets& offsets, size_t& errorOffset,
                     std::string& message);

/// 1-based line of a byte offset, by binary search in the newline offsets.
int lineAtOffset(const std::vector<size_t>& newlines, size_t offset);

}  // namespace fps
