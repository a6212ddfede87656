/*
 * Parses text strictly into an nlohmann tree and keeps the line of each value, found by the
 * value's address, so that readers can name the place of a fault.
 */
#include "platform/JsonTable.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/JsonTree.h"

namespace fps {

namespace {
using json = nlohmann::json;
}  // namespace

// Defined here, where json is a complete type, as the unique_ptr to it requires.
JsonTable::~JsonTable() = default;

std::unique_ptr<JsonTable> JsonTable::parse(std::string_view text, std::string source, std::string& error) {
    rapidjson::Document doc;
    JsonOffsets offsets;
    size_t at = 0;
    std::string why;
    std::string buffer(text);  // parsed in place, then copied out
    if (!parseStrictJson(buffer, doc, offsets, at, why)) {
        error = fmt::format("{}:{}: invalid JSON: {}", source, lineAtOffset(offsets.newlines, at), why);
        return nullptr;
    }
    std::unique_ptr<JsonTable> table(new JsonTable());
    table->source_ = std::move(source);
    table->root_ = std::make_unique<json>();
    // The keys of lines_ are node addresses, so the tree is filled in its final place; moving the
    // table pointer later leaves them valid.
    JsonTreeCopy<json>(offsets, table->lines_).copy(doc, *table->root_);
    return table;
}

int JsonTable::lineOf(const json& node) const {
    auto it = lines_.find(&node);
    return it == lines_.end() ? 0 : it->second;
}

std::string JsonTable::at(const json& node) const { return fmt::format("{}:{}", source_, lineOf(node)); }

bool jsonFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Written as a negation so that NaN is refused too.
    if (!(std::fabs(d) <= double(FLT_MAX))) return false;
    out = float(d);
    return true;
}

}  // namespace fps
