#pragma once
// Data errors of widgets (a bad binding, an unknown fill method) are reported where they are set,
// usually while a scene fills fields: the message starts with the widget's "path:Class".
#include <string_view>

namespace fps {

class Component;

class WidgetErrors {
public:
    /// Logs "path:Class.field: text" to the widget's world (or the current one while it is detached).
    static void report(const Component& widget, std::string_view field, std::string_view text);
};

}  // namespace fps
