/*
 * Keeps a field's text within its character limit and reports edits through two binding lists.
 * Whole-text changes go through changeTo, which cuts, compares and then reports, while typing and
 * backspace edit text_ directly. Both ways rest on characters(), which splits UTF-8 into code
 * points so that a cut or a deletion does not leave half a character. Text set from data before
 * the field is alive is stored uncut until onCreated.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

namespace fps {

FPS_DEFINE_COMPONENT(InputField)

// Data keys: text (""), characterLimit (0: none), placeholder (""), interactable (true),
// onValueChanged and onEndEdit (lists of bindings; without an argument they get the text).
void InputField::reflect(ClassBuilder<InputField>& c) {
    reflectSelectable(c);
    c.property<std::string>("text", &InputField::textForData, &InputField::setTextFromData)
        .property<int>("characterLimit", &InputField::characterLimit, &InputField::setLimitFromData)
        .field("placeholder", &InputField::placeholder)
        .property<std::vector<std::string>>("onValueChanged", &InputField::changedSpecs, &InputField::setChangedSpecs)
        .property<std::vector<std::string>>("onEndEdit", &InputField::endEditSpecs, &InputField::setEndEditSpecs);
}

std::vector<std::string> InputField::characters(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
        // continuation byte counts as one.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A broken sequence counts byte by byte rather than swallowing what follows.
        size_t ok = 1;
        while (ok < n && i + ok < text.size() && (static_cast<unsigned char>(text[i + ok]) & 0xC0) == 0x80) ++ok;
        // 0xC3 followed by 'A' finds no continuation byte, so 0xC3 stands alone and 'A' is the
        // next character.
        if (ok != n) n = 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string InputField::truncate(std::string_view text, int limit) {
    if (limit <= 0) return std::string(text);
    std::string out;
    int count = 0;
    for (const std::string& ch : characters(text)) {
        if (count == limit) break;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::changeTo(std::string text, bool notify) {
    // Cut before comparing: with limit 3 and text "abc", setting "abcd" becomes "abc" again and
    // reports nothing.
    text = truncate(text, limit_);
    if (text == text_) return;
    text_ = std::move(text);
    if (notify) onValueChanged.invoke(*this, Value(text_));
}

void InputField::setText(std::string text) { changeTo(std::move(text), true); }
void InputField::setTextWithoutNotify(std::string text) { changeTo(std::move(text), false); }

void InputField::setTextFromData(std::string text) {
    if (alive()) setText(std::move(text));
    else text_ = std::move(text);  // cut when the field comes to life, whatever the key order
}

void InputField::setCharacterLimit(int limit) {
    limit_ = std::max(limit, 0);
    // Runs the current text through the new limit; a report follows only if that shortens it.
    changeTo(text_, true);
}

void InputField::setLimitFromData(int limit) {
    if (alive()) setCharacterLimit(limit);
    else limit_ = std::max(limit, 0);
}

int InputField::insertText(std::string_view typed) {
    int count = int(characters(text_).size());
    int added = 0;
    for (const std::string& ch : characters(typed)) {
        if (limit_ > 0 && count >= limit_) break;
        text_ += ch;
        ++count;
        ++added;
        onValueChanged.invoke(*this, Value(text_));
    }
    return added;
}

void InputField::deleteBackward() {
    std::vector<std::string> chars = characters(text_);
    if (chars.empty()) return;
    // Drops the whole code point: "aé" holds three bytes and shrinks to one.
    text_.resize(text_.size() - chars.back().size());
    onValueChanged.invoke(*this, Value(text_));
}

void InputField::endEdit() { onEndEdit.invoke(*this, Value(text_)); }

bool InputField::scriptType(const std::string& text, std::string& why) {
    if (!usable(why)) return false;
    std::vector<std::string> chars = characters(text);
    if (chars.empty()) {
        setText("");
    } else {
        // The first keystroke replaces the selected text; the rest append.
        text_ = chars.front();
        // Bypasses changeTo, so this keystroke is reported even when the field already held just
        // that character. Typing "abc" with limit 2 reports "a", then "ab", then ends the edit
        // with "ab".
        onValueChanged.invoke(*this, Value(text_));
        insertText(std::string_view(text).substr(chars.front().size()));
    }
    endEdit();
    return true;
}

// Assigns directly instead of calling changeTo, so the cut at start-up reports nothing.
void InputField::onCreated() { text_ = truncate(text_, limit_); }

}  // namespace fps
