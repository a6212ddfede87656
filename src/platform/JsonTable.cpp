/*
 * Parses table text into a rapidjson document, then copies the tree into nlohmann values while
 * recording the line where each one starts. Lines are keyed by a node's address, so a copy of a
 * node has none, and the root sits on the heap to keep its address fixed for the table's life.
 * Readers hand a node back to lineOf or at to place their own errors, and jsonFloat checks that a
 * number fits a float.
 */
#include "platform/JsonTable.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/StrictJson.h"

namespace fps {

namespace {

using json = nlohmann::json;

/// Copies the parsed tree into nlohmann values that never move afterwards (containers are sized
/// before their elements are filled), noting each one's line in parse order.
struct Converter {
    const JsonOffsets& offsets;
    std::unordered_map<const json*, int>& lines;
    size_t values = 0;

    void convert(const rapidjson::Value& v, json& out) {
        if (values < offsets.values.size()) lines[&out] = lineAtOffset(offsets.newlines, offsets.values[values]);
        // The count follows the visit, parent before children, and must match the order of
        // offsets.values: in {"a":[1,2]} the object is 0, the array 1 and the two numbers 2 and 3.
        ++values;
        switch (v.GetType()) {
            case rapidjson::kNullType: out = nullptr; break;
            case rapidjson::kFalseType: out = false; break;
            case rapidjson::kTrueType: out = true; break;
            case rapidjson::kStringType: out = std::string(v.GetString(), v.GetStringLength()); break;
            case rapidjson::kNumberType:
                // Integers stay exact: 7 is stored signed, 9223372036854775808 no longer fits
                // int64 and is stored unsigned, and 0.5 falls through to double.
                if (v.IsInt64()) out = v.GetInt64();
                else if (v.IsUint64()) out = v.GetUint64();
                else out = v.GetDouble();
                break;
            case rapidjson::kObjectType:
                out = json::object();
                // Keys are unique (the parse refuses duplicates), so each member is a new map node.
                for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
                    convert(m->value, out[std::string(m->name.GetString(), m->name.GetStringLength())]);
                break;
            case rapidjson::kArrayType: {
                out = json::array();
                auto& items = out.get_ref<json::array_t&>();
                items.resize(v.Size());
                for (rapidjson::SizeType i = 0; i < v.Size(); ++i) convert(v[i], items[i]);
                break;
            }
        }
    }
};

}  // namespace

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
    Converter{offsets, table->lines_}.convert(doc, *table->root_);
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
    // The negated comparison also refuses NaN, for which a plain > test would be false; out keeps
    // its old value.
    if (!(std::fabs(d) <= double(FLT_MAX))) return false;
    out = float(d);
    return true;
}

}  // namespace fps
