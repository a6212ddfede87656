/*
 * Cuts a script line into tokens and makes text fit for messages. split first rejects control
 * bytes over the whole line, comments included, then walks it once with i, taking a quoted string
 * or a bare word at each start. Tokens are appended to the caller's vector, which is neither
 * cleared first nor rolled back, so those read before an error stay in it. Columns in messages
 * count bytes from 1.
 */
#include "app/script/ScriptTokenizer.h"

#include <algorithm>

#include <fmt/format.h>

namespace fps {

namespace {

// A carriage return counts as blank so that the end of a CRLF line does not become part of the
// last token.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Control bytes are never part of a script: a NUL or a stray escape code means the file is damaged,
// and quietly cutting the line there would run something else than what was written.
bool findControlByte(std::string_view line, std::string& why) {
    for (size_t i = 0; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
            why = c == 0 ? fmt::format("NUL byte at column {}", i + 1)
                         : fmt::format("control character 0x{:02x} at column {}", c, i + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ScriptTokenizer::split(std::string_view line, std::vector<ScriptToken>& tokens, std::string& why) {
    if (findControlByte(line, why)) return false;
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) { ++i; continue; }
        // Inside a word it is an ordinary character: `a#b` is one token.
        if (line[i] == '#') break;
        const size_t start = i;
        ScriptToken tok;
        if (line[i] == '"') {
            tok.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                // A backslash before any other character is kept, so "\d+" reaches a regular
                // expression without doubling.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    tok.text += line[i + 1];
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '"') { closed = true; break; }
                tok.text += c;
            }
            if (!closed) { why = fmt::format("unterminated string at column {}", start + 1); return false; }
            if (i < line.size() && !isBlank(line[i])) {
                why = fmt::format("text after a closing quote at column {}", i + 1);
                return false;
            }
        } else {
            // depth counts open parentheses, and a blank ends the word only at depth 0. In `(1, 2)
            // x` the blank after the comma is kept and the one after ')' ends the token.
            size_t depth = 0;
            while (i < line.size() && !(depth == 0 && isBlank(line[i]))) {
                char c = line[i];
                if (c == '"') { why = fmt::format("a quote inside a word at column {}", i + 1); return false; }
                if (c == '(') ++depth;
                if (c == ')') {
                    if (depth == 0) { why = fmt::format("unbalanced parentheses at column {}", i + 1); return false; }
                    --depth;
                }
                tok.text += c;
                ++i;
            }
            if (depth != 0) { why = fmt::format("unbalanced parentheses at column {}", start + 1); return false; }
        }
        tok.raw = std::string(line.substr(start, i - start));
        tokens.push_back(std::move(tok));
    }
    return true;
}

std::string ScriptTokenizer::printable(std::string_view text) {
    constexpr size_t kShown = 80;
    // shown is the index of the first byte left out. If bytes 79 to 81 form one character, it
    // starts at 80, on a continuation byte, and steps back to 79, dropping that character whole.
    size_t shown = std::min(text.size(), kShown);
    // Cut before a UTF-8 continuation byte, so the message stays valid text.
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) out += fmt::format("\\x{:02x}", c);
        else out += char(c);
    }
    if (text.size() > kShown) out += fmt::format("… ({} bytes)", text.size());
    return out;
}

}  // namespace fps
