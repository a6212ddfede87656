// Lines a script must refuse: numbers out of range or not numbers at all, damaged bytes, names that
// cannot be scenes. Each is a broken script (exit 2) that names its line, and nothing runs on a
// number other than the one written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameRuntime.h"
#include "app/ScenarioScript.h"
#include "platform/TouchInput.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

using namespace std::string_literals;

// One script with the exit status it must end in: 2 when it is refused as broken, 1 when it is
// sound but a check in it fails. The expected text is searched for as a substring, so many cases
// give only the telling end of a message.
struct Hostile {
    std::string script;
    int status;
    std::string error;  ///< a part of the output or parse error
};

// gtest finds this overload by the parameter's type when it prints a case. Some scripts hold NUL
// or escape bytes, which should not reach the terminal raw.
void PrintTo(const Hostile& c, std::ostream* os) { *os << ScriptTokenizer::printable(c.script); }

// Parse errors come out as the executable prints them: "ERROR line N: …" and exit 2.
class HostileScripts : public WorldFixture, public ::testing::WithParamInterface<Hostile> {
protected:
    // Sets up the small world the scripts aim at: /Root with a HookProbe, which @HookProbe also
    // reaches, and a child Leaf. staticClass() comes before loadScene because the JSON names the
    // class only as a string. TouchInput is there for the `input` commands.
    HostileScripts() {
        HookProbe::staticClass();
        world.addService(std::make_unique<TouchInput>(world.time()));
        loadScene(R"({"objects": [{"name": "Root", "components": [{"class": "HookProbe"}],
                                   "children": [{"name": "Leaf"}]}]})");
    }
    // Parse errors are all printed and end in 2 without a runner being made; otherwise the
    // runner's own status is returned. Both ways write to `out`, so a case need not know whether
    // its line is refused while parsing or while running.
    int run(const std::string& text) {
        ScriptParseResult parsed = parseScenarioScript(text);
        if (!parsed.ok()) {
            for (auto& e : parsed.errors) out << "ERROR " << e.text() << "\n";
            return 2;
        }
        ScenarioRunner runner(world, out, kDt);
        return runner.run(parsed.script, [] {});
    }
    std::ostringstream out;
};

TEST_P(HostileScripts, AreBrokenScriptsNamingTheLine) {
    const Hostile& c = GetParam();
    EXPECT_EQ(run(c.script), c.status) << out.str();
    EXPECT_NE(out.str().find(c.error), std::string::npos) << out.str();
    // Catches a huge count that was cut down to a limit and then run: `frames 3000000000` held to
    // 10000000 would go far past 100. A small misreading, such as 2.5 taken as 2, stays under the
    // bound and is caught by the status instead.
    EXPECT_LT(world.time().frameCount, 100) << "no wait ran on a number it should have refused";
}

// Longer than the 255 bytes many file systems allow for one name, so a lookup on disk can fail
// with an error other than "not found".
const std::string kLongName(300, 'x');

// NaN needs its own cases, since every ordered comparison with it is false and a plain "below 0 or
// above 86400" test would let it through. The two-line script shows that the line number is
// counted, not fixed at 1. The last case is a valid wait whose condition does not come true in
// 0.05 s: a failure with status 1, not a broken script.
INSTANTIATE_TEST_SUITE_P(
    Waits, HostileScripts,
    ::testing::Values(Hostile{"wait inf", 2, "ERROR line 1: 'wait' takes seconds from 0 to 86400, not 'inf'"},
                      Hostile{"frames 1\nwait nan", 2, "ERROR line 2: 'wait' takes seconds from 0 to 86400, not 'nan'"},
                      Hostile{"wait -0.5", 2, "not '-0.5'"},
                      Hostile{"wait 86401", 2, "not '86401'"},
                      Hostile{"wait-scaled 1e300", 2, "'wait-scaled' takes seconds from 0 to 86400, not '1e300'"},
                      Hostile{"wait-until @HookProbe.hits == 1 inf", 2, "'wait-until' takes seconds from 0 to 86400"},
                      Hostile{"wait-until @HookProbe.hits == 1 nan", 2, "not 'nan'"},
                      Hostile{"wait-until @HookProbe.hits == nan", 2, "ERROR line 1: bad value nan"},
                      Hostile{"wait-until @HookProbe.hits == 1 0.05", 1, "FAIL line 1: wait-until @HookProbe.hits == 1 timed out"}));

// A count must be plain decimal digits to its end, so hex, a fraction, trailing letters and a
// quoted "5" are refused rather than read in part. 3000000000 is above the 32-bit signed maximum
// of 2147483647. Seeds span the full unsigned 64-bit range: 18446744073709551616 is one too many,
// and -1 must not wrap round to the largest seed.
INSTANTIATE_TEST_SUITE_P(
    Counts, HostileScripts,
    ::testing::Values(Hostile{"frames 3000000000", 2, "ERROR line 1: 'frames' takes a whole number from 0 to 10000000, not '3000000000'"},
                      Hostile{"frames 1e300", 2, "not '1e300'"},
                      Hostile{"frames -5", 2, "not '-5'"},
                      Hostile{"frames nan", 2, "not 'nan'"},
                      Hostile{"frames 2.5", 2, "not '2.5'"},
                      Hostile{"frames 0x10", 2, "not '0x10'"},
                      Hostile{"frames 5abc", 2, "not '5abc'"},
                      Hostile{"frames \"5\"", 2, "not '\"5\"'"},
                      Hostile{"expect-played boom -1", 2, "'expect-played' takes a whole number from 0 to 10000000"},
                      Hostile{"seed -1", 2, "'seed' takes a whole number from 0 to 18446744073709551615, not '-1'"},
                      Hostile{"seed 18446744073709551616", 2, "not '18446744073709551616'"},
                      Hostile{"input axis Horizontal 1e9", 2, "'input axis' takes a number from -1000 to 1000"},
                      Hostile{"slide /Root inf", 2, "'slide' takes a number from -1000000 to 1000000, not 'inf'"}));

// Literals are held to the type they end up in. 1e39 is finite as a double but above the float
// maximum of about 3.4e38, so it would turn into infinity. Some fields are narrower than their
// type: 3e38 fits a float, yet timeScale refuses it, as it does 100.5. In `1-2` the leading 1 must
// not be taken as the value with the rest dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileScripts,
    ::testing::Values(Hostile{"store set k int 99999999999", 2,
                              "'store set' int values are whole numbers from -2147483648 to 2147483647, not '99999999999'"},
                      Hostile{"store set k int 2.5", 2, "not '2.5'"},
                      Hostile{"store set k float 1e39", 2, "'store set' float values are finite numbers"},
                      Hostile{"store set k float inf", 2, "not 'inf'"},
                      Hostile{"store set k bool 1", 2, "'store set' takes int, float or string, not 'bool'"},
                      Hostile{"expect @HookProbe.hits == 99999999999999999999", 2, "whole number 99999999999999999999 is out of range"},
                      Hostile{"expect @HookProbe.hits == 1e999", 2, "bad value 1e999"},
                      Hostile{"expect @HookProbe.hits =~ 1", 2, "unknown comparison '=~'"},
                      Hostile{"expect @HookProbe.hits == 1-2", 2, "bad value 1-2"},
                      Hostile{"set @Audio.listenerEnabled false", 2, "@Audio has no 'listenerEnabled'"},
                      Hostile{"set /Root.position (1, 2, 3, 4)", 2, "bad vector (1, 2, 3, 4)"},
                      Hostile{"set /Root.position (1, nan, 3)", 2, "bad vector"},
                      Hostile{"set /Root.position (1, 1e39, 3)", 2, "bad vector"},
                      Hostile{"set @HookProbe.hits 99999999999", 2, "ERROR line 1: 99999999999 does not fit @HookProbe.hits"},
                      Hostile{"set @HookProbe.hits 1e300", 2, "1e300 does not fit @HookProbe.hits"},
                      Hostile{"set @HookProbe.lastFloat 1e300", 2, "a float field holds at most"},
                      Hostile{"call @HookProbe.Damage 1e300", 2, "1e300 does not fit /Root:HookProbe.Damage: a float field"},
                      Hostile{"call /Root.Damage 1e300", 2, "1e300 does not fit"},
                      Hostile{"set /Root.layer 32", 2, "32 does not fit /Root.layer"},
                      Hostile{"set @Time.timeScale -1", 2, "-1 does not fit @Time.timeScale"},
                      Hostile{"set @Time.timeScale 3e38", 2, "3e38 does not fit @Time.timeScale"},
                      Hostile{"set @Time.timeScale 100.5", 2, "100.5 does not fit @Time.timeScale"},
                      Hostile{"set @Time.fixedDeltaTime 0", 2, "0 does not fit @Time.fixedDeltaTime"}));

// An index is digits only, so +0 is refused although it equals 0. Class names and paths take an
// index, while a root such as @Time takes none and needs a field after it. `call` needs an
// operation after the target, with or without an index.
INSTANTIATE_TEST_SUITE_P(
    Targets, HostileScripts,
    ::testing::Values(Hostile{"expect /Root[abc].active == true", 2, "ERROR line 1: bad index [abc]: expected a whole number"},
                      Hostile{"expect /Root[].active == true", 2, "bad index []"},
                      Hostile{"expect /Root[-1].active == true", 2, "bad index [-1]"},
                      Hostile{"expect /Root[+0].active == true", 2, "bad index [+0]"},
                      Hostile{"expect @HookProbe[99999999999].hits == 0", 2, "bad index [99999999999]"},
                      Hostile{"expect @HookProbe[1.hits == 0", 2, "an index without its ']'"},
                      Hostile{"expect @HookProbe. == 0", 2, "expected a name after '.'"},
                      Hostile{"expect @ == 0", 2, "expected a class or root name after '@'"},
                      Hostile{"expect Root.active == true", 2, "a target starts with @Class or /Path"},
                      Hostile{"expect @Time == 1", 2, "@Time is a root: name one of its fields"},
                      Hostile{"expect @Time[1].frameCount == 1", 2, "@Time takes no index"},
                      Hostile{"call @HookProbe", 2, "'call' needs TARGET.Operation"},
                      Hostile{"call /Root[0]", 2, "'call' needs TARGET.Operation"}));

// The `s` suffix keeps the bytes after an embedded NUL; built from a plain literal, the string
// would end there and the case would test nothing. Columns count from 1: `frames 2` fills columns
// 1 to 8, so the NUL after it is at 9. A NUL is refused inside a comment too.
INSTANTIATE_TEST_SUITE_P(
    Bytes, HostileScripts,
    ::testing::Values(Hostile{"frames 1\nframes 2\0 junk"s, 2, "ERROR line 2: NUL byte at column 9"},
                      Hostile{"frames 1 # \0 in a comment"s, 2, "NUL byte at column 12"},
                      Hostile{"print \"a\x1b[2Jb\"", 2, "control character 0x1b at column 9"},
                      Hostile{"print \"unterminated", 2, "unterminated string at column 7"},
                      Hostile{"print \"a\"b", 2, "text after a closing quote at column 10"},
                      Hostile{"print /Root\"x\"", 2, "a quote inside a word at column 12"},
                      Hostile{"set /Root.position (1, 2, 3))", 2, "unbalanced parentheses at column 29"},
                      Hostile{"explode now", 2, "unknown command 'explode'"},
                      Hostile{"input jump X", 2, "'input' takes axis, hold, release, tap, not 'jump'"},
                      Hostile{"store", 2, "'store' takes set, clear"},
                      Hostile{"frames", 2, "'frames' takes 1 argument, not 0 (frames N)"}));

// The name in the message is shortened, with its full length in bytes after it, so the first case
// matches the start and the second the end. `../Boot` must count as an unknown name, not as a path
// to follow.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HostileScripts,
    ::testing::Values(Hostile{"frames 1\nscene " + kLongName, 2, "ERROR line 2: cannot load scene 'xxxx"},
                      Hostile{"scene \"" + kLongName + "\"", 2, "… (300 bytes)': no such scene"},
                      Hostile{"scene ../Boot", 2, "cannot load scene '../Boot': no such scene"},
                      Hostile{"scene Nowhere", 2, "ERROR line 1: cannot load scene 'Nowhere'"}));

// A step of 0 would never bring `wait 1` to its end, and a negative one would move away from it.
// This is a TEST_F on a parameterised fixture, so it runs once and must not call GetParam().
TEST_F(HostileScripts, AFrameTimeThatCannotAdvanceTheClockIsRefusedBeforeAnyWait) {
    ScriptParseResult parsed = parseScenarioScript("wait 1\n");
    for (double dt : {0.0, -1.0, std::nan("")}) {
        ScenarioRunner runner(world, out, dt);
        EXPECT_EQ(runner.run(parsed.script, [] {}), 2);
    }
    EXPECT_NE(out.str().find("ERROR the frame time must be a positive number of seconds"), std::string::npos) << out.str();
    EXPECT_EQ(world.time().frameCount, 0);
}

// The bounds themselves are accepted.
TEST(ScriptBounds, TheLimitsThemselvesParse) {
    // These lines are only parsed, not run, so ten million frames cost nothing and @A.b need not
    // exist.
    for (const char* line : {"frames 0", "frames 10000000", "wait 0", "wait 86400", "wait-scaled 0.5",
                             "wait-until @A.b == 1 86400", "seed 18446744073709551615", "store set k int -2147483648",
                             "store set k int 2147483647", "store set k float -3.4e38", "input axis H -1000",
                             "expect @A[1000000000].b == -9223372036854775808", "set /A.p (+1, -2.5e3, 0)"}) {
        ScriptParseResult r = parseScenarioScript(line);
        // The message is built whether or not the check holds, so front() is kept from an empty
        // error list.
        EXPECT_TRUE(r.ok()) << line << ": " << (r.ok() ? "" : r.errors.front().text());
    }
}

TEST(ScriptBounds, LongNamesInMessagesAreCutBetweenCharacters) {
    std::string name;
    for (int i = 0; i < 150; ++i) name += "\xc3\xa9";  // é, two bytes each
    ScriptParseResult r = parseScenarioScript("frames " + name);
    // An ASSERT, as the next line reads the first error.
    ASSERT_EQ(r.errors.size(), 1u);
    const std::string& m = r.errors[0].message;
    // 150 characters of two bytes make the 300 bytes named. A cut inside a character would leave a
    // lone \xc3 before the ellipsis, and this search would not match.
    EXPECT_NE(m.find("\xc3\xa9\xe2\x80\xa6 (300 bytes)"), std::string::npos) << m;  // "é… (300 bytes)"
}

// The parser meets any bytes: every prefix and every single-byte change of a real script parses or
// fails with an error naming a line that exists.
TEST(ScriptBounds, AnyBytesParseOrFailOnALineOfTheText) {
    const std::string base =
        "scene Boot\nframes 2\nwait-until @Scene.name == \"MM\" 7\nset @A.b[1] (1, 2, 3)\n"
        "expect \"/W A:N.d\" < 0.5\nstore set \"k\\\"ey\" int 7 # note\ncall /Root.Damage 2.5\n";
    // An array rather than a string, because its first entry is NUL. Most entries mean something
    // to the script syntax: quotes, brackets, target signs, comment and line ends; the last two
    // are a control byte and one that is never valid in UTF-8.
    const char bytes[] = {'\0', '"', '\\', '(', ')', '[', ']', '@', '/', '.', ':', '#', '\n', '\r', '\t', ' ',
                          '-', '9', 'e', '\x7f', '\xff'};
    // Seven newlines give 8. The bound also holds when a changed byte becomes a newline, since the
    // base ends in one and the ninth line is then empty, with nothing in it to refuse.
    int lines = 1;
    for (char c : base) lines += c == '\n';
    // The ASSERTs leave only this lambda, so a failing text does not stop the others from being
    // tried. Reaching the end at all is part of the test: no input may throw or crash.
    auto check = [&](const std::string& text) {
        ScriptParseResult r = parseScenarioScript(text);
        for (const auto& e : r.errors) {
            ASSERT_GE(e.line, 1);
            ASSERT_LE(e.line, lines);
            ASSERT_FALSE(e.message.empty());
        }
    };
    // From the empty text up to the whole one, so the script is also cut inside strings, brackets
    // and escapes.
    for (size_t n = 0; n <= base.size(); ++n) check(base.substr(0, n));
    for (size_t i = 0; i < base.size(); ++i)
        for (char b : bytes) {
            // A fresh copy each time, so a text differs from the base in at most one byte.
            std::string s = base;
            s[i] = b;
            check(s);
        }
}

// The real runtime: content on disk, the scene manager's own lookup.
TEST(ScriptRuntime, ALongSceneNameIsAnUnknownSceneNotAnAbort) {
    RuntimeOptions o = RuntimeOptions::headlessThrowaway(7);
    GameRuntime game(o);
    ASSERT_FALSE(game.start().has_value());
    auto path = std::filesystem::path(::testing::TempDir()) / "long_scene_name.fps";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before runScript reads it.
    std::ofstream(path) << "frames 1\nscene " << std::string(300, 'x') << "\nframes 1\n";
    ::testing::internal::CaptureStdout();
    int status = game.runScript(path.string());
    // Ends the capture ahead of the checks, so their failure messages reach the real output.
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(out.find("ERROR line 2: cannot load scene 'xxx"), std::string::npos) << out;
    // Reached even when a check above fails, since those are EXPECTs and do not leave the test.
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace fps::test
