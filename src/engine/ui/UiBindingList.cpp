/*
 * Holds the calls behind one widget event. Strings are parsed and checked against the class
 * registry as they are set, which needs no target object to exist yet; objects are looked up only
 * when the event fires. Bindings passed to add skip that check, so their mistakes show up at the
 * call.
 */
#include "engine/ui/UiBindingList.h"

#include <fmt/format.h>

#include "engine/ui/WidgetErrors.h"
#include "platform/Component.h"

namespace fps {

namespace {

// A Float event can feed an Int parameter, but not a bool or string one.
bool ownFits(FieldKind own, FieldKind wanted) {
    if (own == wanted) return true;
    // Numbers convert both ways (a whole-number slider may feed an int parameter); nothing else does.
    auto numeric = [](FieldKind k) { return k == FieldKind::Int || k == FieldKind::Float; };
    return numeric(own) && numeric(wanted);
}

}  // namespace

bool UiBindingList::check(const UiBinding& b, std::string& why) const {
    const ClassInfo* cls = ClassRegistry::instance().find(b.componentClass);
    if (!cls) {
        why = "no component class '" + b.componentClass + "'";
        return false;
    }
    const OperationInfo* op = cls->operation(b.operation);
    if (!op) {
        why = b.componentClass + " has no operation '" + b.operation + "'";
        return false;
    }
    if (!op->hasArg) {
        if (b.argument) {
            why = b.componentClass + "." + b.operation + " takes no argument";
            return false;
        }
        return true;
    }
    FieldKind wanted = op->argType.kind;
    // A written argument's kind is not compared with the parameter here; callOperation judges it
    // at the call. Reference parameters can be filled with the widget itself.
    if (b.argument || wanted == FieldKind::Component || wanted == FieldKind::Object) return true;
    if (!own_) {
        why = fmt::format("{}.{} needs an argument ({}) and {} passes no value", b.componentClass, b.operation,
                          op->argType.describe(), event_);
        return false;
    }
    if (!ownFits(*own_, wanted)) {
        why = fmt::format("{}.{} takes a {}, but {} passes a {}", b.componentClass, b.operation,
                          op->argType.describe(), event_, fieldKindName(*own_));
        return false;
    }
    return true;
}

void UiBindingList::setSpecs(const Component& widget, const std::vector<std::string>& specs) {
    bindings_.clear();
    for (size_t i = 0; i < specs.size(); ++i) {
        UiBinding b;
        std::string why;
        // check runs only on a binding that parsed. The reported index is the position in specs:
        // if entry 1 of three is bad, entries 0 and 2 are kept.
        if (!UiBinding::parse(specs[i], b, why) || !check(b, why)) {
            WidgetErrors::report(widget, fmt::format("{}[{}]", event_, i),
                                 fmt::format("'{}': {}; the binding is left out", specs[i], why));
            continue;
        }
        bindings_.push_back(std::make_shared<UiBinding>(std::move(b)));
    }
}

std::vector<std::string> UiBindingList::specs() const {
    std::vector<std::string> out;
    for (const auto& b : bindings_) out.push_back(b->describe());
    return out;
}

void UiBindingList::add(UiBinding binding) { bindings_.push_back(std::make_shared<UiBinding>(std::move(binding))); }

int UiBindingList::invoke(Component& widget, const Value& own) const {
    // Copies the pointers, not the bindings: a call may clear or replace the list without freeing
    // the entry being run, and targets resolved here stay remembered for later events.
    std::vector<std::shared_ptr<UiBinding>> snapshot = bindings_;
    std::string where = widget.describe() + "." + event_;
    int ran = 0;
    for (const auto& b : snapshot) ran += b->invoke(widget, where, own) ? 1 : 0;
    return ran;
}

}  // namespace fps
