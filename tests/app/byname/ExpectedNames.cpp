/*
 * Reads the list line by line into entries plus an index from name to position, so that a lookup
 * by name and a walk in list order share the same data. A line that fails a check leaves one
 * problem text with its file and line number and enters neither, and reading goes on with the next
 * line.
 */
#include "app/byname/ExpectedNames.h"

#include <fmt/format.h>

#include <set>
#include <sstream>

namespace fps::test {

void ExpectedNames::read(const std::string& file, const std::string& text) {
    static const std::set<std::string> subsystems{"weapons", "mission", "results", "teammatch", "ranking",
                                                         "ads", "props", "kits"};
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::string name, subsystem, extra;
        if (!(words >> name)) continue;
        const std::string where = fmt::format("{}:{}", file, line);
        if (!(words >> subsystem) || (words >> extra)) {
            problems_.push_back(where + ": write the name and the subsystem that brings it, nothing else");
            continue;
        }
        if (!subsystems.count(subsystem)) {
            problems_.push_back(fmt::format("{}: '{}' is not a subsystem that is still to come", where, subsystem));
            continue;
        }
        if (byName_.count(name)) {
            problems_.push_back(fmt::format("{}: {} is listed twice", where, name));
            continue;
        }
        // Set before the push, when size() is still the position the new entry will get. A
        // position stays right when the vector grows, where a stored pointer would not.
        byName_[name] = entries_.size();
        entries_.push_back(ExpectedName{name, subsystem, line});
    }
}

// The pointer leads into entries_, so it holds only until a later read() adds to the list.
const ExpectedName* ExpectedNames::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

}  // namespace fps::test
