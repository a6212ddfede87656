#include "DescriptionJson.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "Fields.h"
#include "platform/StrictJson.h"

namespace fps::levelgen {

namespace {

/// Copies the parsed tree into ordered values that never move afterwards (containers are sized
/// before their members are filled), noting each one's line in parse order. The depth is the
/// strict reader's limit, so the recursion is bounded.
struct Converter {
    const JsonOffsets& offsets;
    std::unordered_map<const Json*, int>& lines;
    size_t values = 0;

    void convert(const rapidjson::Value& v, Json& out) {
        if (values < offsets.values.size()) lines[&out] = lineAtOffset(offsets.newlines, offsets.values[values]);
        ++values;
        switch (v.GetType()) {
            case rapidjson::kNullType: out = nullptr; break;
            case rapidjson::kFalseType: out = false; break;
            case rapidjson::kTrueType: out = true; break;
            case rapidjson::kStringType: out = std::string(v.GetString(), v.GetStringLength()); break;
            case rapidjson::kNumberType:
                // As nlohmann reads them: a positive whole number is unsigned, a negative one signed.
                if (v.IsUint64()) out = v.GetUint64();
                else if (v.IsInt64()) out = v.GetInt64();
                else out = v.GetDouble();
                break;
            case rapidjson::kObjectType: {
                out = Json::object();
                // Keys are unique (the parse refuses duplicates): append, no lookup per member.
                auto& members = out.get_ref<Json::object_t&>();
                members.reserve(v.MemberCount());
                for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
                    members.emplace_back(std::string(m->name.GetString(), m->name.GetStringLength()), nullptr);
                    convert(m->value, members.back().second);
                }
                break;
            }
            case rapidjson::kArrayType: {
                out = Json::array();
                auto& items = out.get_ref<Json::array_t&>();
                items.resize(v.Size());
                for (rapidjson::SizeType i = 0; i < v.Size(); ++i) convert(v[i], items[i]);
                break;
            }
        }
    }
};

}  // namespace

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
    Converter{offsets, d.lines_}.convert(doc, *d.root_);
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

bool isCommentSafe(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

void checkReadsBack(const std::string& what, const std::string& text) {
    try {
        const DescriptionJson doc = DescriptionJson::parse(what, text);
        checkNumbersFit(doc, doc.root(), "a written number");
    } catch (const GenError& e) {
        throw GenError(std::string(e.what()) + " (generated; nothing written)");
    }
}

}  // namespace fps::levelgen
