/*
 * Runs the same inputs through escapeControls and quotedText. Both spell out control characters
 * and double the backslash, so an escape cannot be confused with literal text; only quotedText
 * adds quotes and escapes inner ones.
 */
#include "platform/TextEscape.h"

#include <gtest/gtest.h>

namespace fps {
namespace {

TEST(TextEscape, SpellsOutWhatCouldForgeLinesOrReachTheTerminal) {
    const struct {
        std::string text, escaped, quoted;
    } cases[] = {
        {"haveCoins", "haveCoins", "\"haveCoins\""},
        {"a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd", "\"a\\x09b\\x0ac\\x0dd\""},
        {"\x1b[2J", "\\x1b[2J", "\"\\x1b[2J\""},
        {std::string("nul\0end", 7), "nul\\x00end", "\"nul\\x00end\""},
        {"del\x7f", "del\\x7f", "\"del\\x7f\""},
        {"back\\slash", "back\\\\slash", "\"back\\\\slash\""},
        {"say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"csi \xc2\x9b" "31m", "csi \\u009b31m", "\"csi \\u009b31m\""},
        {"Jürgen 名前", "Jürgen 名前", "\"Jürgen 名前\""},
        {"cut \xc2", "cut \xc2", "\"cut \xc2\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeControls(c.text), c.escaped) << c.escaped;
        EXPECT_EQ(quotedText(c.text), c.quoted) << c.quoted;
    }
}

}  // namespace
}  // namespace fps
