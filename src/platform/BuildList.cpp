#include "platform/BuildList.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/JsonTable.h"
#include "platform/Log.h"

namespace fps {

namespace {
/// A file name holds 255 bytes on the file systems we run on, ".json" included.
constexpr size_t kMaxContentName = 250;

std::string shown(const std::string& name) {
    if (name.size() <= 40) return "'" + name + "'";
    return fmt::format("'{}…' ({} characters)", name.substr(0, 40), name.size());
}
}  // namespace

bool isUsableContentName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxContentName && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool BuildList::parse(std::string_view text, const std::string& source, std::vector<std::string>& names, Log& log) {
    names.clear();
    std::string error;
    auto table = JsonTable::parse(text, source, error);
    if (!table) {
        log.error(error);
        return false;
    }
    const nlohmann::json& root = table->root();
    auto list = root.is_object() ? root.find("scenes") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        log.error(table->at(root) + ": expected {\"scenes\": [names in build order]}");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_string()) {
            log.error(fmt::format("{}: scenes[{}]: must be a scene name", table->at(entry), i));
            names.clear();
            return false;
        }
        names.push_back(entry.get<std::string>());
        if (!isUsableContentName(names.back()))
            log.error(fmt::format("{}: scenes[{}]: {} is not a usable scene name", table->at(entry), i, shown(names.back())));
    }
    return true;
}

}  // namespace fps
