#pragma once
// The small markup rich labels use: <b>…</b>, <i>…</i>, <color=#rrggbb[aa]>…</color> (or a colour
// name: white, black, red, green, blue, yellow, orange, grey), <size=N>…</size>. A tag it does
// not know stays in the text as written, as does a stray "<".
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fps {

/// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;  ///< 0: the label's own size
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    /// Splits marked-up text into styled runs (adjacent runs differ in style).
    static std::vector<TextRun> parse(std::string_view text, const Color& base, float baseSize = 0);
    /// The text a reader sees: the markup removed.
    static std::string strip(std::string_view text);
    /// "#rgb", "#rrggbb", "#rrggbbaa" or one of the names above.
    static bool parseColor(std::string_view text, Color& out);
};

}  // namespace fps
