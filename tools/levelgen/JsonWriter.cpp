/*
 * Lays JSON out as text, on one line where it fits and broken over indented lines where it does
 * not. write() starts emit() at column 0; emit() tries inlineText() first and recurses into
 * members only when the flat form is too long. Both forms share the same number and string
 * formatting, so a value reads the same either way.
 */
#include "JsonWriter.h"

#include <charconv>

namespace fps::levelgen {

namespace {

std::string number(const Json& v) {
    if (v.is_number_integer()) return v.dump();
    const double d = v.get<double>();
    // Whole doubles are written without a fraction, so 3.0 gives "3" and -0.0 gives "0". Below
    // 1e15 they fit a long long exactly.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        const long long i = static_cast<long long>(d);
        return std::to_string(i == 0 ? 0 : i);
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back the same
    return std::string(buf, res.ptr);
}

// Strict handling makes invalid UTF-8 throw instead of being replaced or dropped.
std::string quoted(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::strict); }

}  // namespace

std::string JsonWriter::inlineText(const Json& v) {
    if (v.is_object()) {
        if (v.empty()) return "{}";
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) s += ", ";
            first = false;
            s += quoted(it.key()) + ": " + inlineText(it.value());
        }
        return s + "}";
    }
    if (v.is_array()) {
        if (v.empty()) return "[]";
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ", ";
            s += inlineText(v[i]);
        }
        return s + "]";
    }
    if (v.is_number()) return number(v);
    if (v.is_string()) return quoted(v.get<std::string>());
    return v.dump();  // true, false, null
}

// column is where the value starts on its line, after any indent and key. At width 160 and column
// 10, a flat text of 150 characters stays on the line and one of 151 is split. Scalars and empty
// containers are never split.
void JsonWriter::emit(const Json& v, int indent, int column, std::string& out) const {
    std::string flat = inlineText(v);
    if (!v.is_structured() || int(flat.size()) + column <= width_ || v.empty()) {
        out += flat;
        return;
    }
    const std::string pad(size_t(indent + step_), ' ');
    if (v.is_object()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            std::string key = quoted(it.key()) + ": ";
            out += pad + key;
            // The key has already used part of the line, so its length counts towards the child's
            // column but not its indent.
            emit(it.value(), indent + step_, indent + step_ + int(key.size()), out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(size_t(indent), ' ') + "}";
        return;
    }
    // A list of plain values stays on one line however long it is (coordinates, counts, flags).
    bool plain = true;
    // A single nested object or array is enough to put the elements on separate lines.
    for (const Json& e : v) plain = plain && !e.is_structured();
    if (plain) {
        out += flat;
        return;
    }
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
        out += pad;
        emit(v[i], indent + step_, indent + step_, out);
        out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent), ' ') + "]";
}

std::string JsonWriter::write(const Json& value) const {
    std::string out;
    emit(value, 0, 0, out);
    return out;
}

}  // namespace fps::levelgen
