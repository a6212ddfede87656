#pragma once
// Judges references against the registry and the list of names still to come: every name that does
// not resolve is one failure line, unless the list excuses it; every listed name that resolves now,
// or that nothing names any more, is one too (the list only shrinks).
#include <set>
#include <string>
#include <vector>

#include "app/byname/ContentNames.h"
#include "app/byname/ExpectedNames.h"
#include "app/byname/NameReference.h"

namespace fps::test {

class NameAudit {
public:
    NameAudit(const ExpectedNames& expected, std::string expectedFile)
        : expected_(expected), expectedFile_(std::move(expectedFile)) {}

    /// Returns one line per reference that does not resolve and is not excused.
    std::vector<std::string> check(const std::vector<NameReference>& refs);
    /// Bindings whose widget cannot pass what the operation takes.
    std::vector<std::string> checkWidgets(const std::vector<WidgetBinding>& bindings) const;
    /// Listed names that resolve now or that no reference checked so far uses.
    std::vector<std::string> staleEntries() const;

private:
    const ExpectedNames& expected_;
    std::string expectedFile_;
    std::set<std::string> named_;  ///< missing names that some reference checked so far uses
};

}  // namespace fps::test
