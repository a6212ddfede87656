#pragma once
// The texts the player reads, in the chosen language. One table per language under
// content/strings/ (key → text); languages.json lists the codes in the order of the language
// picker, so the saved "languageID" picks one. English is the fallback: a key a language lacks shows
// its English text and is logged once per key and language. Logs are never translated.
//
// Labels name their key in `textKey` and keep their English text as written; the service writes the
// chosen language's text into them when the language changes and when a label comes to life.
// Texts that code composes ask `tr(world, key, english, args...)`.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/EngineService.h"

namespace fps {

class Label;
class Log;
class World;

class Strings : public EngineService {
public:
    static constexpr const char* kFallback = "en";

    /// Faults and missing texts are written to the log.
    explicit Strings(Log& log) : log_(&log) {}

    /// Reads dir/languages.json and each language's table; a fault is logged with file and line and
    /// leaves that language empty (its texts fall back to English). False when the list is unusable.
    bool load(const std::string& dir);
    /// Adds or replaces one language's table from JSON text (tests, and load).
    bool addTable(const std::string& language, std::string_view jsonText, const std::string& source);
    /// The picker's order of language codes.
    void setLanguages(std::vector<std::string> codes) { languages_ = std::move(codes); }
    const std::vector<std::string>& languages() const { return languages_; }

    const std::string& language() const { return current_; }
    /// Chooses a language by the picker's index and rewrites every live label. An index outside the
    /// list chooses English (logged).
    void choose(World& world, int index);
    /// Chooses by code and rewrites every live label.
    void chooseCode(World& world, const std::string& code);

    /// The text of a key in the chosen language, else English (logged once), else nothing.
    std::optional<std::string> text(std::string_view key);
    /// The chosen language's text of an English text of the tables (a configured list of names);
    /// nothing when no table has that English text.
    std::optional<std::string> textOf(std::string_view english);
    /// The text of a key in one language only (no fallback).
    const std::string* find(const std::string& language, std::string_view key) const;
    /// Every key of a language's table.
    std::vector<std::string> keys(const std::string& language) const;

    /// Writes the chosen language's text into a label with a key, unless code has since written a
    /// text of its own there (a text that is none of the key's translations).
    void localize(Label& label);

    void onSceneLoaded(World& world, const SceneSettings&) override;

private:
    void applyAll(World& world);
    void warnMissing(std::string_view key);

    Log* log_;
    std::vector<std::string> languages_{kFallback};
    std::string current_ = kFallback;
    std::map<std::string, std::map<std::string, std::string, std::less<>>> tables_;
    std::set<std::pair<std::string, std::string>> warned_;
};

/// The chosen language's text of a key; `english` when the world has no strings or no table has
/// the key. Arguments fill the text's {} places; a translation whose places do not match falls
/// back to the English text.
std::string tr(World& world, std::string_view key, std::string_view english);
/// The chosen language's text of an English text, found by that text (lists configured in content);
/// the text itself when no table has it.
std::string trText(World& world, std::string_view english);

template <class... Args>
std::string tr(World& world, std::string_view key, std::string_view english, const Args&... args) {
    std::string pattern = tr(world, key, english);
    try {
        return fmt::format(fmt::runtime(pattern), args...);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(english), args...);
    }
}

}  // namespace fps
