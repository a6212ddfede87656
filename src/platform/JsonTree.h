#pragma once
// The strict front end's tree copied into nlohmann values (nlohmann::json or ordered_json), each
// value noting the line it starts on. Include from .cpp files only: it brings RapidJSON in.
#include <string>
#include <unordered_map>

#include "platform/StrictJson.h"

namespace fps {

/// Copies a parsed tree into values that never move afterwards (containers are sized before their
/// members are filled), noting each one's line in parse order. The depth is the strict reader's
/// limit, so the recursion is bounded.
template <class J>
class JsonTreeCopy {
public:
    JsonTreeCopy(const JsonOffsets& offsets, std::unordered_map<const J*, int>& lines) : offsets_(offsets), lines_(lines) {}

    void copy(const rapidjson::Value& v, J& out) {
        if (values_ < offsets_.values.size()) lines_[&out] = lineAtOffset(offsets_.newlines, offsets_.values[values_]);
        ++values_;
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
            case rapidjson::kObjectType: copyObject(v, out); break;
            case rapidjson::kArrayType: {
                out = J::array();
                auto& items = out.template get_ref<typename J::array_t&>();
                items.resize(v.Size());
                for (rapidjson::SizeType i = 0; i < v.Size(); ++i) copy(v[i], items[i]);
                break;
            }
        }
    }

private:
    void copyObject(const rapidjson::Value& v, J& out) {
        out = J::object();
        auto& members = out.template get_ref<typename J::object_t&>();
        // Keys are unique (the parse refuses duplicates): an ordered object appends without a
        // lookup per member, a map gets a new node per member.
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            std::string key(m->name.GetString(), m->name.GetStringLength());
            if constexpr (requires { members.emplace_back(std::move(key), nullptr); }) {
                if (members.empty()) members.reserve(v.MemberCount());
                members.emplace_back(std::move(key), nullptr);
                copy(m->value, members.back().second);
            } else {
                copy(m->value, members[std::move(key)]);
            }
        }
    }

    const JsonOffsets& offsets_;
    std::unordered_map<const J*, int>& lines_;
    size_t values_ = 0;
};

}  // namespace fps
