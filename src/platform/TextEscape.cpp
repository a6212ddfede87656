/*
 * Copies text byte by byte into a new string, spelling out backslashes and control characters;
 * both public functions run this one loop and differ in the double quotes, which one leaves alone
 * and the other escapes and adds around the result.
 */
#include "platform/TextEscape.h"

#include <fmt/format.h>

namespace fps {

namespace {

std::string escape(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || (quotes && c == '"')) {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080..U+009F: terminals take some of them (U+009B) as the start of an escape sequence.
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++i]));
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace

std::string escapeControls(std::string_view text) { return escape(text, false); }

std::string quotedText(std::string_view text) { return "\"" + escape(text, true) + "\""; }

}  // namespace fps
