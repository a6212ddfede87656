#pragma once
// Reads content files (scenes, templates, animation) for the names they give the registry: each
// component's class and field keys, every widget binding, component references "path:Class", and
// animation events, which are messages to the animated object.
#include <string>
#include <vector>

#include "app/byname/NameReference.h"

namespace fps::test {

/// A binding without an argument of its own: the widget passes its own value, so the widget decides
/// whether the operation can take it.
struct WidgetBinding {
    std::string widgetClass;
    std::string event;  ///< the widget's field ("onClick")
    std::string spec;
    std::string where;
};

class ContentNames {
public:
    /// Reads one JSON text; `file` names it in reports.
    void add(const std::string& file, std::string text);

    const std::vector<NameReference>& references() const { return references_; }
    const std::vector<WidgetBinding>& widgetBindings() const { return widgetBindings_; }
    /// Files that do not parse and bindings that do not read.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<NameReference> references_;
    std::vector<WidgetBinding> widgetBindings_;
    std::vector<std::string> problems_;
};

/// Empty when the widget keeps the binding (the operation takes what the widget passes), else why not.
/// Only meaningful once the binding's class and operation resolve.
std::string widgetRefusal(const WidgetBinding& binding);

}  // namespace fps::test
