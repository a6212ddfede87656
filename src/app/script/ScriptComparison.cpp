/*
 * Evaluates one `a OP b` between two script values. holds tests the operator text branch by branch
 * and fills why only when the comparison could not be made, so a plain false leaves why as the
 * caller passed it. known and list read a table of operators kept apart from those branches: a new
 * operator needs an entry in both.
 */
#include "app/script/ScriptComparison.h"

#include <cmath>
#include <regex>

namespace fps {

namespace {

constexpr std::string_view kOps[] = {"==", "!=", "<", "<=", ">", ">=", "~=", "contains", "matches"};

// Colours, references and lists are compared by the text print shows.
std::string text(const Value& v) {
    if (auto* s = v.as<std::string>()) return *s;
    return v.describe();
}

}  // namespace

bool ScriptComparison::known(std::string_view op) {
    for (auto k : kOps)
        if (k == op) return true;
    return false;
}

std::string ScriptComparison::list() {
    std::string out;
    for (auto k : kOps) out += (out.empty() ? "" : " ") + std::string(k);
    return out;
}

bool ScriptComparison::holds(const Value& a, std::string_view op, const Value& b, std::string& why) {
    double x = 0, y = 0;
    const bool numbers = a.isNumber() && b.isNumber() && a.toDouble(x) && b.toDouble(y);
    if (op == "==") return a.equals(b);
    if (op == "!=") return !a.equals(b);
    if (op == "~=") {
        if (numbers) return std::abs(x - y) <= 1e-4;
        // The tolerance applies to each axis by itself: a difference of (0.00005, 0, 0.00009)
        // passes, (0.001, 0, 0) does not.
        if (auto* p = a.as<Vec3>())
            if (auto* q = b.as<Vec3>()) return glm::all(glm::lessThanEqual(glm::abs(*p - *q), Vec3(1e-4f)));
        why = "~= needs numbers or vectors";
        return false;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (!numbers) { why = std::string(op) + " needs numbers"; return false; }
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        return x >= y;
    }
    if (op == "contains") {
        // A list is searched by element equality, so a list holding 12 does not contain 1, though
        // the text 12 contains the text 1.
        if (const ValueList* l = a.list()) {
            for (auto& e : *l)
                if (e.equals(b)) return true;
            return false;
        }
        return text(a).find(text(b)) != std::string::npos;
    }
    if (op == "matches") {
        try {
            // A match anywhere in the text is enough; a pattern needs ^ and $ to cover it whole.
            return std::regex_search(text(a), std::regex(text(b)));
        } catch (const std::regex_error&) {
            why = "bad regular expression";
            return false;
        }
    }
    why = "unknown comparison '" + std::string(op) + "'";
    return false;
}

}  // namespace fps
