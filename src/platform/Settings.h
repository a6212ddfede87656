#pragma once
// Per-build values (link addresses, ad unit ids, the stand-ins' latencies, reachability) from one
// settings file. Keys are dotted paths ("links.privacyPolicy"). A key the file does not hold reads
// the caller's default; a value of the wrong kind is logged once, naming the file, line and key, and
// the default stays.
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace fps {

class Log;
class JsonTable;

class Settings {
public:
    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    /// Reads the file; a missing, unreadable or malformed one is one logged error and leaves the
    /// settings empty (every key reads its default, and there are no ads).
    bool load(const std::string& path, Log& log);
    /// Reads settings from text (tests); source names it in errors.
    bool loadText(std::string_view text, const std::string& source, Log& log);
    bool loaded() const { return table_ != nullptr; }
    const std::string& source() const { return source_; }

    bool has(std::string_view key) const;
    std::string text(std::string_view key, const std::string& fallback) const;
    bool flag(std::string_view key, bool fallback) const;
    double number(std::string_view key, double fallback, double lo, double hi) const;
    /// One of the allowed words, or fallback.
    std::string choice(std::string_view key, const std::string& fallback, std::initializer_list<std::string_view> allowed) const;
    /// An address a link may open (http or https); anything else is reported and the fallback kept.
    std::string link(std::string_view key, const std::string& fallback) const;

private:
    const nlohmann::json* find(std::string_view key) const;
    void report(std::string_view key, const nlohmann::json* node, std::string_view wanted) const;

    std::unique_ptr<JsonTable> table_;
    std::string source_;
    Log* log_ = nullptr;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace fps
