/*
 * Loads a JSON object from a file or a string and answers typed lookups by dotted path. The file
 * loader hands its text to the text loader, which replaces the table. Each typed getter then walks
 * that table through one shared lookup: an absent key yields the caller's fallback silently, while
 * a value of the wrong kind or range also goes through the once-per-key report. A load must come
 * first for lookups to find anything.
 */
#include "platform/Settings.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Application.h"
#include "platform/JsonTable.h"
#include "platform/Log.h"

namespace fps {

// Defaulted here rather than in the header, where JsonTable is only declared and its unique_ptr
// could not be destroyed.
Settings::Settings() = default;
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

bool Settings::load(const std::string& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log_ = &log;
        // Drops the table of an earlier load, so a failed reload does not go on serving old
        // values.
        table_.reset();
        source_ = path;
        log.error("settings: cannot read " + path + ": no ads, and every setting keeps its default");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path, log);
}

bool Settings::loadText(std::string_view text, const std::string& source, Log& log) {
    log_ = &log;
    source_ = source;
    // A new text may hold new mistakes, so keys already reported may be logged again.
    reported_.clear();
    std::string error;
    table_ = JsonTable::parse(text, source, error);
    if (table_ && !table_->root().is_object()) {
        error = source + ": the settings are not a JSON object";
        table_.reset();
    }
    if (!table_) {
        log.error("settings: " + error + ": no ads, and every setting keeps its default");
        return false;
    }
    return true;
}

// Walks one object level per dotted part: "links.privacyPolicy" takes "links" (dot at 5), then
// starts again at 6 for the rest. A scalar met halfway counts as an absent key, not as an error.
// The pointer lies inside table_, so the next load invalidates it.
const nlohmann::json* Settings::find(std::string_view key) const {
    if (!table_) return nullptr;
    const nlohmann::json* node = &table_->root();
    size_t start = 0;
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

// Suppression goes by key alone, so asking for the same key as another kind stays silent too.
void Settings::report(std::string_view key, const nlohmann::json* node, std::string_view wanted) const {
    if (!log_ || reported_.count(key)) return;
    reported_.emplace(key);
    std::string where = node ? table_->at(*node) : source_;
    log_->error(fmt::format("settings: {}: key '{}' must be {}; its default stays", where, key, wanted));
}

std::string Settings::text(std::string_view key, const std::string& fallback) const {
    const nlohmann::json* node = find(key);
    if (!node) return fallback;
    if (node->is_string()) return node->get<std::string>();
    report(key, node, "a string");
    return fallback;
}

bool Settings::flag(std::string_view key, bool fallback) const {
    const nlohmann::json* node = find(key);
    if (!node) return fallback;
    if (node->is_boolean()) return node->get<bool>();
    report(key, node, "true or false");
    return fallback;
}

// Both bounds are inclusive and nothing is clamped: with 0 to 5, a 5 is returned but 5.5 gives the
// fallback, which is itself not range-checked.
double Settings::number(std::string_view key, double fallback, double lo, double hi) const {
    const nlohmann::json* node = find(key);
    if (!node) return fallback;
    if (node->is_number()) {
        double v = node->get<double>();
        if (std::isfinite(v) && v >= lo && v <= hi) return v;
    }
    report(key, node, fmt::format("a number from {} to {}", lo, hi));
    return fallback;
}

// Words match exactly, including case.
std::string Settings::choice(std::string_view key, const std::string& fallback,
                             std::initializer_list<std::string_view> allowed) const {
    const nlohmann::json* node = find(key);
    if (!node) return fallback;
    if (node->is_string()) {
        const std::string& v = node->get_ref<const std::string&>();
        for (std::string_view a : allowed)
            if (v == a) return v;
    }
    std::string words;
    for (std::string_view a : allowed) words += (words.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    report(key, node, "one of " + words);
    return fallback;
}

std::string Settings::link(std::string_view key, const std::string& fallback) const {
    const nlohmann::json* node = find(key);
    if (!node) return fallback;
    if (node->is_string() && Application::isOpenableUrl(node->get<std::string>())) return node->get<std::string>();
    report(key, node, "an http or https address");
    return fallback;
}

}  // namespace fps
