#include "platform/BuildList.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/JsonTable.h"
#include "platform/Log.h"

namespace fps {

namespace {
/// A file name holds 255 bytes on the file systems we run on, ".json" included.
constexpr size_t kMaxContentName = 250;
/// Far longer than any content path, far shorter than the system's limit on a whole path.
constexpr size_t kMaxContentPath = 1000;

std::string shown(const std::string& name) {
    if (name.size() <= 40) return "'" + name + "'";
    return fmt::format("'{}…' ({} characters)", name.substr(0, 40), name.size());
}
}  // namespace

bool isUsableContentName(std::string_view name) {
    // Folders are fine ("menu/Placeholder"); climbing out of the content folder is not.
    if (name.empty() || name.size() > kMaxContentPath || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    for (size_t start = 0;;) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == ".." || part.size() > kMaxContentName) return false;
        if (slash == name.size()) return true;
        start = slash + 1;
    }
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
