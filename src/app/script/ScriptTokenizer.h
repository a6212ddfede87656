#pragma once
// Splits one script line into tokens: blanks separate, `#` at a token's start comments out the rest,
// "double quotes" hold blanks (with \" and \\ escapes), and a bare word keeps the blanks inside its
// parentheses, so `(1, 2, 3)` is one token.
#include <string>
#include <string_view>
#include <vector>

namespace fps {

struct ScriptToken {
    std::string text;  ///< unquoted, escapes resolved
    std::string raw;   ///< as written, for messages
    bool quoted = false;
};

class ScriptTokenizer {
public:
    /// False with the reason (naming the column) for a line that cannot be split.
    static bool split(std::string_view line, std::vector<ScriptToken>& tokens, std::string& why);
    /// A token or name safe to echo in a message: control bytes escaped, long text shortened.
    static std::string printable(std::string_view text);
};

}  // namespace fps
