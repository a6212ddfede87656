#pragma once
// Saved keys and texts come from files anyone can edit: before one reaches a log line or a terminal,
// its control characters are spelled out so it cannot forge lines, columns or escape sequences.
#include <string>
#include <string_view>

namespace fps {

/// `text` with backslashes doubled and control characters (C0, DEL, and C1 in UTF-8) written as
/// \xNN (\u00NN for C1). Every other byte is kept, so printable UTF-8 reads as it is.
std::string escapeControls(std::string_view text);

/// escapeControls in double quotes, with inner quotes escaped: "have\"Coins\x0a".
std::string quotedText(std::string_view text);

}  // namespace fps
