/*
 * Keeps one shared registry of script roots, filled through add and searched by name in
 * registration order. Each root holds its fields by value, while the registry holds the roots by
 * pointer.
 */
#include "platform/ScriptRoots.h"

namespace fps {

const ScriptRootField* ScriptRoot::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ScriptRoots& ScriptRoots::instance() {
    static ScriptRoots roots;
    return roots;
}

void ScriptRoots::add(const std::string& root, ScriptRootField field) {
    for (auto& r : roots_)
        if (r->name == root) {
            for (auto& f : r->fields)
                if (f.name == field.name) { f = std::move(field); return; }
            // Growing this vector may move the fields, so a pointer returned by field() is good
            // only until the next new field on that root.
            r->fields.push_back(std::move(field));
            return;
        }
    auto r = std::make_unique<ScriptRoot>();
    r->name = root;
    r->fields.push_back(std::move(field));
    roots_.push_back(std::move(r));
}

const ScriptRoot* ScriptRoots::find(std::string_view root) const {
    for (const auto& r : roots_)
        if (r->name == root) return r.get();
    return nullptr;
}

std::vector<std::string> ScriptRoots::names() const {
    std::vector<std::string> out;
    for (const auto& r : roots_) out.push_back(r->name);
    return out;
}

}  // namespace fps
