#pragma once
// The comparisons of `expect` and `wait-until`.
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace fps {

class ScriptComparison {
public:
    static bool known(std::string_view op);
    /// "== != < …", for messages.
    static std::string list();
    /// Whether `a OP b` holds; why says what did not fit (a regex that does not compile, a
    /// comparison that needs numbers).
    static bool holds(const Value& a, std::string_view op, const Value& b, std::string& why);
};

}  // namespace fps
