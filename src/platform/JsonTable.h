#pragma once
// A small content table (build order, layers, sound clips, animation) read as strictly as a scene:
// comments allowed; nesting past a limit, numbers that do not fit, duplicate keys, NUL bytes and
// bad UTF-8 refused with the line. Every value of the table knows its line, for the readers' errors.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fps {

class JsonTable {
public:
    /// Parses text; on a fault returns null and sets error to "source:line: invalid JSON: why".
    static std::unique_ptr<JsonTable> parse(std::string_view text, std::string source, std::string& error);
    ~JsonTable();

    const nlohmann::json& root() const { return *root_; }
    const std::string& source() const { return source_; }
    /// 1-based line where a value of this table starts (0 for a value from elsewhere).
    int lineOf(const nlohmann::json& node) const;
    /// "source:line" of a value, for an error line.
    std::string at(const nlohmann::json& node) const;

private:
    JsonTable() = default;
    std::string source_;
    std::unique_ptr<nlohmann::json> root_;
    std::unordered_map<const nlohmann::json*, int> lines_;
};

/// The number a float field gets, or false when the value is not a number or a float cannot hold it
/// (1e39 would become infinity).
bool jsonFloat(const nlohmann::json& j, float& out);

}  // namespace fps
