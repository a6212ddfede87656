/*
 * Weighs references against the registry first and the list of expected names second. check()
 * turns what does not resolve into failure lines and also collects the missing names in named_,
 * which staleEntries() later compares with the list. So the references have to go through check()
 * before staleEntries() is asked, or listed names that are still in use look unused.
 */
#include "app/byname/NameAudit.h"

#include <fmt/format.h>

#include "engine/ui/UiBinding.h"
#include "platform/Reflection.h"

namespace fps::test {

std::vector<std::string> NameAudit::check(const std::vector<NameReference>& refs) {
    std::vector<std::string> out;
    for (const NameReference& ref : refs) {
        const NameVerdict v = resolveName(ref);
        if (v.resolved) continue;
        // Recorded before the list is consulted, because an excused name is exactly the kind that
        // staleEntries() must see as still in use.
        named_.insert(v.missing.begin(), v.missing.end());
        std::vector<std::string> unlisted;
        for (const std::string& n : v.missing)
            if (!expected_.find(n)) unlisted.push_back(n);
        // Each missing name must be listed: a call of `open` on an absent class Door needs both
        // `Door` and `Door.open`. An empty `missing` means the names exist and the argument is at
        // fault, which the list cannot excuse.
        if (!v.missing.empty() && unlisted.empty()) continue;
        std::string line = fmt::format("{}: {}: {}", ref.where, ref.what, v.problem);
        // A later subsystem's class is listed but this member of it is not.
        if (unlisted.size() < v.missing.size())
            line += fmt::format(" ({} is listed in {}, {} is not)", v.missing.front(), expectedFile_, unlisted.front());
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<std::string> NameAudit::checkWidgets(const std::vector<WidgetBinding>& bindings) const {
    std::vector<std::string> out;
    for (const WidgetBinding& b : bindings) {
        UiBinding parsed;
        std::string why;
        if (!UiBinding::parse(b.spec, parsed, why)) continue;  // reported with the references
        const ClassInfo* cls = ClassRegistry::instance().find(parsed.componentClass);
        if (!cls || !cls->operation(parsed.operation)) continue;  // so is a missing name
        if (std::string refusal = widgetRefusal(b); !refusal.empty())
            out.push_back(fmt::format("{}: binding \"{}\" ({}.{}): {}", b.where, b.spec, b.widgetClass, b.event, refusal));
    }
    return out;
}

// Resolving is tested first, so a name that is both present and unused gets the first message and
// one line only.
std::vector<std::string> NameAudit::staleEntries() const {
    std::vector<std::string> out;
    for (const ExpectedName& e : expected_.entries()) {
        const std::string where = fmt::format("{}:{}", expectedFile_, e.line);
        if (nameResolves(e.name))
            out.push_back(fmt::format("{}: {} resolves now ({} has brought it): delete the line", where, e.name, e.subsystem));
        else if (!named_.count(e.name))
            out.push_back(fmt::format("{}: {} is named nowhere any more: delete the line", where, e.name));
    }
    return out;
}

}  // namespace fps::test
