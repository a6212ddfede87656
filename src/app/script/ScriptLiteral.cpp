/*
 * Turns script text into numbers, vectors and values, refusing text that is not wholly consumed.
 * whole, unsignedWhole and real share parseAll and then apply their range; they write out only on
 * success, so a caller's number survives a refusal. value tries the forms in a fixed order: quoted
 * text, keywords, a parenthesised vector, a whole number, then a real. That order decides the
 * type, so 5 becomes an integer and 5.0 or 5e0 a real.
 */
#include "app/script/ScriptLiteral.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/script/ScriptTokenizer.h"

namespace fps {

namespace {

// from_chars takes no '+'; scripts may write one.
std::string_view dropPlus(std::string_view text) {
    // "+5" becomes "5". A lone "+" and the doubled signs "+-5" and "++5" stay as they are, so
    // from_chars refuses them instead of reading "+-5" as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
bool parseAll(std::string_view text, T& out) {
    text = dropPlus(text);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Success needs both no error and the end reached: "12abc" parses as 12 but stops at the 'a'.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool vector3(std::string_view inner, Vec3& out) {
    float xyz[3];
    // Bounding each part by the largest float keeps the cast below from overflowing.
    const double kMax = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; ++k) {
        size_t comma = inner.find(',');
        // The first two parts need a comma after them and the last must have none, so (1, 2) and
        // (1, 2, 3, 4) both stop here.
        if ((k < 2) != (comma != std::string_view::npos)) return false;  // exactly three parts
        std::string_view part = trim(inner.substr(0, comma));
        double d;
        if (!ScriptLiteral::real(part, -kMax, kMax, d)) return false;
        xyz[k] = float(d);
        inner = k < 2 ? inner.substr(comma + 1) : std::string_view();
    }
    out = Vec3(xyz[0], xyz[1], xyz[2]);
    return true;
}

}  // namespace

bool ScriptLiteral::whole(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t v;
    if (!parseAll(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

bool ScriptLiteral::unsignedWhole(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t v;
    if (text.empty() || text[0] == '-' || !parseAll(text, v) || v > max) return false;
    out = v;
    return true;
}

bool ScriptLiteral::real(std::string_view text, double min, double max, double& out) {
    double v;
    // from_chars accepts "inf" and "nan", and a nan would pass both range tests, as its
    // comparisons are false.
    if (!parseAll(text, v) || !std::isfinite(v) || v < min || v > max) return false;
    out = v;
    return true;
}

bool ScriptLiteral::value(const ScriptToken& token, Value& out, std::string& why) {
    const std::string& t = token.text;
    // Quoting is tested first, so "true" or "5" in quotes stays text.
    if (token.quoted) { out = Value(t); return true; }
    if (t == "true") { out = Value(true); return true; }
    if (t == "false") { out = Value(false); return true; }
    if (t == "null") { out = Value(); return true; }
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        Vec3 v;
        if (vector3(std::string_view(t).substr(1, t.size() - 2), v)) { out = Value(v); return true; }
        why = "bad vector " + ScriptTokenizer::printable(t) + ": expected (x, y, z) with three finite numbers";
        return false;
    }
    std::int64_t i;
    if (whole(t, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), i)) {
        out = Value(i);
        return true;
    }
    // A sign and digits only, yet not an int64: say so rather than read it as a rounded real.
    std::string_view digits(t);
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        why = "whole number " + ScriptTokenizer::printable(t) + " is out of range";
        return false;
    }
    const double kMax = std::numeric_limits<double>::max();
    double d;
    if (real(t, -kMax, kMax, d)) { out = Value(d); return true; }
    why = "bad value " + ScriptTokenizer::printable(t);
    return false;
}

}  // namespace fps
