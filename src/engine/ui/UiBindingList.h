#pragma once
// The bindings of one widget event ("onClick", "onValueChanged", ...), called in order. In files it
// is a list of binding strings (UiBinding); entries that do not parse, or name a class or operation
// the registry does not know, are reported where they are set and left out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiBinding.h"
#include "platform/Reflection.h"

namespace fps {

class Component;

class UiBindingList {
public:
    /// `event` names the list in errors; `own` is the kind of value the widget passes (none for a
    /// button), used to check that a binding without an argument can be called.
    explicit UiBindingList(std::string event, std::optional<FieldKind> own = std::nullopt)
        : event_(std::move(event)), own_(own) {}

    /// Replaces the bindings with the parsed strings; bad entries are reported against `widget`.
    void setSpecs(const Component& widget, const std::vector<std::string>& specs);
    std::vector<std::string> specs() const;

    void add(UiBinding binding);
    void clear() { bindings_.clear(); }
    size_t size() const { return bindings_.size(); }
    bool empty() const { return bindings_.empty(); }
    const std::string& event() const { return event_; }

    /// Calls every binding in order; a broken one is logged and the rest still run. Returns how
    /// many ran. Bindings that change this list while it runs take effect on the next call.
    int invoke(Component& widget, const Value& own = {}) const;

private:
    /// Checks a parsed binding against the registry; false with a reason.
    bool check(const UiBinding& b, std::string& why) const;

    std::string event_;
    std::optional<FieldKind> own_;
    std::vector<std::shared_ptr<UiBinding>> bindings_;  ///< shared so a running call keeps its entries
};

}  // namespace fps
