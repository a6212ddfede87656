#pragma once
// The names that later parts of the game bring: content and code already call them, and the
// registry of this build does not have them yet. One line each: the name (`Class`, `Class.member`,
// or `*.operation` for a message) and the subsystem that brings it; `#` starts a comment.
#include <map>
#include <string>
#include <vector>

namespace fps::test {

struct ExpectedName {
    std::string name;
    std::string subsystem;
    int line = 0;
};

class ExpectedNames {
public:
    /// Reads the list; malformed lines (no subsystem, an unknown one, a repeat) go to problems.
    void read(const std::string& file, const std::string& text);

    const std::vector<ExpectedName>& entries() const { return entries_; }
    const ExpectedName* find(const std::string& name) const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<ExpectedName> entries_;
    std::map<std::string, size_t> byName_;
    std::vector<std::string> problems_;
};

}  // namespace fps::test
