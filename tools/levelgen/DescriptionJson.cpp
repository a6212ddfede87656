/*
 * Parses strict JSON with rapidjson, then copies it into a Json tree while noting each value's
 * line. Errors raised later find that line by the node's address, so they need the original node
 * and not a copy.
 */
#include "DescriptionJson.h"

#include <fmt/format.h>

#include "Fields.h"
#include "platform/JsonTree.h"

namespace fps::levelgen {

DescriptionJson DescriptionJson::parse(const std::string& file, const std::string& text) {
    rapidjson::Document doc;
    JsonOffsets offsets;
    std::string buffer = text;  // parsed in place
    size_t at = 0;
    std::string why;
    if (!parseStrictJson(buffer, doc, offsets, at, why))
        throw GenError(fmt::format("{}:{}: invalid JSON: {}", file, lineAtOffset(offsets.newlines, at), why));
    DescriptionJson d;
    d.file_ = file;
    d.root_ = std::make_unique<Json>();
    JsonTreeCopy<Json>(offsets, d.lines_).copy(doc, *d.root_);
    return d;
}

int DescriptionJson::lineOf(const Json& node) const {
    auto it = lines_.find(&node);
    return it == lines_.end() ? 0 : it->second;
}

std::string DescriptionJson::at(const Json& node) const {
    const int line = lineOf(node);
    return line ? fmt::format("{}:{}", file_, line) : file_;
}

void DescriptionJson::fail(const Json& node, const std::string& message) const { throw GenError(at(node) + ": " + message); }

// Bytes are read as unsigned so that UTF-8 letters, whose bytes are 0x80 and up, pass instead of
// comparing as negative.
bool isCommentSafe(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Rethrows with a note that the fault lies in generated text, so nobody looks for it in a
// description they wrote.
void checkReadsBack(const std::string& what, const std::string& text) {
    try {
        const DescriptionJson doc = DescriptionJson::parse(what, text);
        checkNumbersFit(doc, doc.root(), "a written number");
    } catch (const GenError& e) {
        throw GenError(std::string(e.what()) + " (generated; nothing written)");
    }
}

}  // namespace fps::levelgen
