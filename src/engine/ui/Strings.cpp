/*
 * Loads a table of texts per language and looks keys up in the current language, then in English.
 * Choosing a language stores its code and rewrites the live labels in place; each scene load
 * repeats the choice from the saved index. Because labels are overwritten, the tables also serve
 * to recognise which label texts may be replaced. Text composed in code comes through tr and
 * trText, which return the caller's English when the world has no Strings service or the lookup
 * finds nothing.
 */
#include "engine/ui/Strings.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Label.h"
#include "platform/ContentFile.h"
#include "platform/JsonTable.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

// A fault in the list returns early with the languages as they were. A fault in one language's
// table only turns the result false, and the remaining tables still load.
bool Strings::load(const std::string& dir) {
    Log& log = *log_;
    std::string path = dir + "/languages.json";
    std::string text, error;
    if (!readContentFile(path, text, error)) {
        log.error(error + "; every text stays in English");
        return false;
    }
    auto table = JsonTable::parse(text, path, error);
    if (!table) {
        log.error(error + "; every text stays in English");
        return false;
    }
    const nlohmann::json& root = table->root();
    // The key is tested first because operator[] on a const JSON object must not be given a
    // missing key.
    const nlohmann::json* list = root.is_object() && root.contains("languages") ? &root["languages"] : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        log.error(table->at(root) + ": expected {\"languages\": [\"en\", ...]} (codes in the picker's order); every text stays in English");
        return false;
    }
    // Codes are gathered aside so that a bad entry halfway leaves languages_ unchanged.
    std::vector<std::string> codes;
    for (const nlohmann::json& c : *list) {
        if (!c.is_string() || c.get<std::string>().empty()) {
            log.error(table->at(c) + ": a language code must be a non-empty string; every text stays in English");
            return false;
        }
        codes.push_back(c.get<std::string>());
    }
    languages_ = codes;
    bool ok = true;
    for (const std::string& code : codes) {
        std::string file = dir + "/" + code + ".json";
        std::string body;
        if (!readContentFile(file, body, error)) {
            log.error(error + "; its texts show in English");
            ok = false;
            continue;
        }
        // addTable stands on the left of && so it runs even after an earlier language failed.
        ok = addTable(code, body, file) && ok;
    }
    return ok;
}

bool Strings::addTable(const std::string& language, std::string_view jsonText, const std::string& source) {
    std::string error;
    auto table = JsonTable::parse(jsonText, source, error);
    if (!table) {
        log_->error(error + "; its texts show in English");
        return false;
    }
    const nlohmann::json& root = table->root();
    if (!root.is_object()) {
        log_->error(table->at(root) + ": expected an object of key: text; its texts show in English");
        return false;
    }
    // From here the language's old table is replaced, not merged. The returns above come before
    // this, so unparsable text leaves an existing table alone.
    auto& out = tables_[language];
    out.clear();
    bool ok = true;
    for (auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            log_->error(table->at(value) + ": '" + key + "' must be a text; it shows in English");
            ok = false;
            // Only this key is dropped; the other texts still load, though the result is false.
            continue;
        }
        out[key] = value.get<std::string>();
    }
    return ok;
}

void Strings::choose(World& world, int index) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With three
    // languages, 0 to 2 are valid and 3 gives English.
    if (index < 0 || size_t(index) >= languages_.size()) {
        log_->error("language " + std::to_string(index) + " is outside the " + std::to_string(languages_.size()) +
                        " languages of the strings; showing English");
        chooseCode(world, kFallback);
        return;
    }
    chooseCode(world, languages_[size_t(index)]);
}

// The code is not checked against the list: one without a table simply finds nothing, and texts
// fall back to English. current_ must be set before applyAll, because localize reads it through
// text().
void Strings::chooseCode(World& world, const std::string& code) {
    current_ = code;
    applyAll(world);
}

// The pointer refers into the table, so it must not be kept across an addTable call for that
// language, which clears the entries.
const std::string* Strings::find(const std::string& language, std::string_view key) const {
    auto t = tables_.find(language);
    if (t == tables_.end()) return nullptr;
    auto it = t->second.find(key);
    return it == t->second.end() ? nullptr : &it->second;
}

std::vector<std::string> Strings::keys(const std::string& language) const {
    std::vector<std::string> out;
    if (auto t = tables_.find(language); t != tables_.end())
        for (auto& [k, v] : t->second) out.push_back(k);
    return out;
}

std::optional<std::string> Strings::text(std::string_view key) {
    if (const std::string* s = find(current_, key)) return *s;
    // With English chosen there is no other language to fall back to, so a missing key gives
    // nothing without a warning.
    if (current_ != kFallback) warnMissing(key);
    if (const std::string* s = find(kFallback, key)) return *s;
    return std::nullopt;
}

// Scans the English table in key order, so when two keys share the same English text the
// alphabetically first key decides the translation.
std::optional<std::string> Strings::textOf(std::string_view english) {
    auto en = tables_.find(kFallback);
    if (en == tables_.end()) return std::nullopt;
    for (auto& [key, text] : en->second)
        if (text == english) return this->text(key);
    return std::nullopt;
}

void Strings::warnMissing(std::string_view key) {
    // emplace reports false for a language and key pair already noted, which limits the warning to
    // once per pair.
    if (!warned_.emplace(current_, std::string(key)).second) return;
    log_->warning("no '" + current_ + "' text for '" + std::string(key) + "' in content/strings; showing English");
}

void Strings::localize(Label& label) {
    if (label.textKey.empty()) return;
    // A label whose text code has since replaced (a count, a name) keeps it.
    bool ours = label.text.empty();
    // Every language is compared, not just the current one: by now current_ is the new language
    // while the label still holds the previous one's text. If a key has "Play" and "Spielen", a
    // label showing either is rewritten, but one showing "3 left" is kept. An empty label also
    // counts as replaceable.
    for (auto& [code, table] : tables_) {
        auto it = table.find(label.textKey);
        if (it != table.end() && it->second == label.text) ours = true;
    }
    if (!ours) return;
    if (std::optional<std::string> s = text(label.textKey)) label.text = *s;
}

void Strings::applyAll(World& world) {
    for (Label* label : world.findAllLive<Label>()) localize(*label);
}

// The saved index wins on each scene load, so a language set only through chooseCode does not
// outlast the scene.
void Strings::onSceneLoaded(World& world, const SceneSettings&) {
    choose(world, world.store().getInt("languageID"));
}

// Returns the text with its {} places unfilled; the template overload in the header calls this one
// and then formats.
std::string tr(World& world, std::string_view key, std::string_view english) {
    if (Strings* s = world.service<Strings>())
        if (std::optional<std::string> t = s->text(key)) return *t;
    return std::string(english);
}

std::string trText(World& world, std::string_view english) {
    if (Strings* s = world.service<Strings>())
        if (std::optional<std::string> t = s->textOf(english)) return *t;
    return std::string(english);
}

}  // namespace fps
