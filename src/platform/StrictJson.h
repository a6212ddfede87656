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
/// where it ends, on its own line; a container: its opening bracket), and where every key ends.
struct JsonOffsets {
    std::vector<size_t> values;
    std::vector<size_t> keys;
};

/// Parses text into doc. On failure returns false with the byte offset of the fault and a message
/// ("Missing a comma or ']' after an array element.", "number out of range", …).
bool parseStrictJson(std::string_view text, rapidjson::Document& doc, JsonOffsets& offsets, size_t& errorOffset,
                     std::string& message);

/// 1-based line of a byte offset; lines are found by binary search once `newlines` holds the
/// text's newline offsets (fill it with newlineOffsets, once per text).
int lineAtOffset(const std::vector<size_t>& newlines, size_t offset);
std::vector<size_t> newlineOffsets(std::string_view text);

}  // namespace fps
