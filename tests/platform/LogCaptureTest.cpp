/*
 * Checks the in-memory capture of a log and the escaping of its text. The capture holds a bounded
 * window of the latest lines beside running totals, so the tests compare what is still held with
 * what was counted and let go. The escaping cases send one text through the capture, an added sink
 * and a file and expect the same single line from each of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/BuildList.h"
#include "platform/Log.h"

namespace fps::test {
namespace {

TEST(LogCapture, KeepsTheLatestLinesAndCountsEveryLine) {
    Log log;
    log.enableCapture(true);
    log.setCaptureLimit(100);
    for (int i = 0; i < 10000; ++i) log.info(fmt::format("line {}", i));
    ASSERT_EQ(log.captured().size(), 100u);
    EXPECT_EQ(log.captured().front().text, "line 9900");
    EXPECT_EQ(log.captured().back().text, "line 9999");
    EXPECT_EQ(log.capturedTotal(), 10000u);
    EXPECT_EQ(log.capturedLetGo(), 9900u);
    EXPECT_FALSE(log.has("line 9899"));
    EXPECT_TRUE(log.has("line 9900"));
    log.clearCaptured();
    log.warning("after");
    EXPECT_EQ(log.capturedTotal(), 10001u) << "a cleared capture keeps counting";
    // Cleared lines count as let go too: of 10001 lines only "after" is still held.
    EXPECT_EQ(log.capturedLetGo(), 10000u);
}

TEST(LogCapture, StaysWithinTheDefaultLimitOverALongGame) {
    Log log;
    log.enableCapture(true);
    const std::size_t lines = Log::kCaptureLimit * 3 + 7;
    for (std::size_t i = 0; i < lines; ++i) log.info("scene load 'GamePlay_Env_3' arrived");
    EXPECT_EQ(log.captured().size(), Log::kCaptureLimit);
    EXPECT_EQ(log.capturedTotal(), lines);
}

TEST(LogCapture, ALowerLimitLetsTheOldestLinesGoAtOnce) {
    Log log;
    log.enableCapture(true);
    for (int i = 0; i < 10; ++i) log.info(std::to_string(i));
    // Trims at once, without waiting for another line: of "0" to "9" only "7", "8" and "9" stay.
    log.setCaptureLimit(3);
    ASSERT_EQ(log.captured().size(), 3u);
    EXPECT_EQ(log.captured().front().text, "7");
    EXPECT_EQ(log.capturedLetGo(), 7u);
}

struct EscapeCase {
    const char* name;
    // A std::string, because the Nul case holds a zero byte that would end a C string early.
    std::string text;
    std::string shown;
};

class LogEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscaping, SpellsOutControlCharactersOnly) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(escapeLogText(c.text), c.shown);
    // Every sink sees the same one line: the capture, added sinks and the file.
    const auto file = std::filesystem::temp_directory_path() / ("fps_log_escape_" + std::to_string(::getpid()));
    std::string sunk;
    {
        // The log has a block of its own, so it is gone before the file is read back.
        Log log;
        log.enableCapture(true);
        log.addSink([&sunk](const LogLine& l) { sunk = l.text; });
        ASSERT_TRUE(log.openFile(file.string()));
        log.error(c.text);
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured().front().text, c.shown);
    }
    EXPECT_EQ(sunk, c.shown);
    std::ifstream in(file, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_FALSE(written.empty());
    // The one newline allowed is the last character. A raw newline from the text would be found
    // earlier.
    EXPECT_EQ(written.find('\n'), written.size() - 1) << "one line: " << written;
    EXPECT_NE(written.find("ERROR " + c.shown + "\n"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogEscaping,
    ::testing::Values(
        EscapeCase{"Plain", "scene 'MM' arrived", "scene 'MM' arrived"},
        EscapeCase{"Newline", "no scene 'A\nB'", "no scene 'A\\x0aB'"},
        EscapeCase{"CarriageReturnAndTab", "a\r\tb", "a\\x0d\\x09b"},
        EscapeCase{"Nul", std::string("Bad\0Name", 8), "Bad\\x00Name"},
        EscapeCase{"TerminalEscape", "\x1b[2Jcleared", "\\x1b[2Jcleared"},
        EscapeCase{"Del", "a\x7f", "a\\x7f"},
        // Escaped before (the store's keys): backslashes are left alone, nothing is escaped twice.
        EscapeCase{"AlreadyEscaped", R"(key "a\x0ab\\c")", R"(key "a\x0ab\\c")"},
        EscapeCase{"Utf8", "Größe ✓ 字", "Größe ✓ 字"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogEscapingContent, ANulInABuildListNameStaysInsideItsLine) {
    Log log;
    log.enableCapture(true);
    std::vector<std::string> names;
    // A bad name costs one logged line, not the parse, which still succeeds. The JSON escapes are
    // decoded first, so the log receives a real zero byte and a real newline and has to spell them
    // out.
    ASSERT_TRUE(BuildList::parse(R"({"scenes": ["One", "Bad\u0000\nName"]})", "build.json", names, log));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured().front().text, "build.json:1: scenes[1]: 'Bad\\x00\\x0aName' is not a usable scene name");
}

}  // namespace
}  // namespace fps::test
