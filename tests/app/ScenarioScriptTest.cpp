/*
 * Drives the script language from text to effect: what the parser refuses, and what an accepted
 * line does to a small world. The `Scripts` fixture builds that world from JSON with two probe
 * components, and its run() parses, runs and keeps the counts. There -1 stands for a parse error,
 * 2 for a line refused while running, 1 for a failed expectation and 0 for success. The output and
 * the world last for a whole test, so a second run sees what the first one left. Later tests add a
 * root and a command of their own, and the last uses the parser alone.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioScript.h"
#include "app/script/ScenarioCommands.h"
#include "platform/ScriptRoots.h"
#include "platform/TouchInput.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {

// Lists, a colour and a reference, for the targets that reach into them.
class ListProbe : public Component {
    FPS_COMPONENT(ListProbe)
public:
    std::vector<int> amounts{100, 200, 300};
    std::vector<std::string> names{"a", "b"};
    Color tint{1, 1, 1, 1};
    Ref<SceneObject> target;
    // 0 for an empty list, since front() and back() need an element. Only the two ends are added:
    // 100 + 300 = 400 at first.
    int total() const { return amounts.empty() ? 0 : amounts.front() + amounts.back(); }
};

FPS_DEFINE_COMPONENT(ListProbe)

void ListProbe::reflect(ClassBuilder<ListProbe>& c) {
    c.field("amounts", &ListProbe::amounts).field("names", &ListProbe::names).field("tint", &ListProbe::tint)
        .field("target", &ListProbe::target).readOnly<int>("total", &ListProbe::total);
}

namespace {

class Scripts : public WorldFixture {
protected:
    Scripts() {
        HookProbe::staticClass();
        ListProbe::staticClass();
        world.addService(std::make_unique<TouchInput>(world.time()));
        loadScene(R"({"objects": [{"name": "Root", "components": [{"class": "HookProbe", "label": "x"}, {"class": "ListProbe"}],
                                   "children": [{"name": "Leaf", "active": false}]}]})");
    }
    // -1 cannot be mistaken for the 0, 1 or 2 expected from the runner. After a parse error
    // `passed` and `failed` keep their old values, as nothing ran.
    int run(const std::string& text) {
        ScenarioScript script;
        std::string error;
        if (!script.parse(text, error)) {
            parseError = error;
            return -1;
        }
        ScenarioRunner runner(world, out, kDt);
        int rc = runner.run(script, [] {});
        passed = runner.passed();
        failed = runner.failed();
        return rc;
    }
    std::ostringstream out;
    std::string parseError;
    int passed = 0, failed = 0;
};

struct ParseCase {
    const char* text;
    const char* error;
};

class ScriptParsing : public Scripts, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ScriptParsing, BrokenLinesNameTheirNumber) {
    EXPECT_EQ(run(GetParam().text), -1);
    EXPECT_NE(parseError.find(GetParam().error), std::string::npos) << parseError;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptParsing,
                         ::testing::Values(ParseCase{"frames 1\nexplode now", "line 2: unknown command 'explode'"},
                                           ParseCase{"# ok\n\nexpect @Time.timeScale ==", "line 3: 'expect' takes 3"},
                                           ParseCase{"print \"unterminated", "line 1: unterminated string"},
                                           ParseCase{"set /Root.position (1, 2", "line 1: unbalanced"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Scripts, ExpectationsCountAndFailuresNameTheLine) {
    int rc = run("frames 2\n"
                 "expect @Time.frameCount == 2\n"
                 "expect /Root:HookProbe.label == \"x\"\n"
                 "expect /Root.label contains \"x\"\n"
                 "expect /Root[0].activeInHierarchy == true\n"
                 "set /Root[0].active true\n"
                 "expect /Root/Leaf.activeInHierarchy == true\n"
                 "set /Root.position (1, 2, 3)\n"
                 "expect /Root.position ~= (1, 2, 3)\n"
                 "expect @HookProbe.hits >= 0\n");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(passed, 6);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(out.str().find("FAIL line 5:"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("6 passed, 1 failed"), std::string::npos);
}

TEST_F(Scripts, CallsAndLogExpectationsSinceTheMark) {
    // Only log lines after `mark` are searched, so whatever the two calls logged cannot break the
    // last line. That line counts as an expectation too, which makes three passes.
    int rc = run("call @HookProbe.Hit\n"
                 "call /Root.Damage 2.5\n"
                 "expect @HookProbe.hits == 1\n"
                 "expect @HookProbe.lastFloat ~= 2.5\n"
                 "mark\n"
                 "expect-no-log \"Hit\"\n");
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_EQ(passed, 3);
}

TEST_F(Scripts, MissingTargetIsABrokenScript) {
    // A target that is not found ends the run with 2, a broken script, and not with 1, a failed
    // comparison.
    EXPECT_EQ(run("expect /Nowhere.active == true\nframes 1\n"), 2);
    EXPECT_NE(out.str().find("ERROR line 1: no object /Nowhere"), std::string::npos) << out.str();
}

TEST_F(Scripts, WaitUntilTimesOutAsAFailure) {
    EXPECT_EQ(run("wait-until @HookProbe.hits == 5 0.5\n"), 1);
    // Nothing calls Hit, so the wait uses up its 0.5 s; the margin of 0.05 leaves room for whole
    // frames.
    EXPECT_NEAR(world.time().realtimeSinceStartup, 0.5, 0.05);
}

TEST_F(Scripts, StoreCommandsAndExpectations) {
    // The quotes keep the spaces, apostrophe and semicolon in one key. Only the four expect-store
    // lines are counted, not set or clear, hence 4 passes.
    int rc = run("store set \"it's; a key\" int 7\n"
                 "store set music float 0.6\n"
                 "expect-store \"it's; a key\" 7\n"
                 "expect-store music 0.6\n"
                 "expect-store nothing absent\n"
                 "store clear\n"
                 "expect-store music absent\n");
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_EQ(passed, 4);
}

TEST_F(Scripts, InputTapIsDownForExactlyOneFrame) {
    auto* in = world.service<TouchInput>();
    ScenarioScript s;
    std::string e;
    ASSERT_TRUE(s.parse("input tap Jump\ninput axis Horizontal 0.5\n", e));
    ScenarioRunner r(world, out, kDt);
    r.run(s, [] {});
    // Stepped by hand, so that the button can be looked at after each single frame: down after the
    // first, and released, not just no longer new, after the second.
    world.step(kDt);
    EXPECT_TRUE(in->getButtonDown("Jump"));
    EXPECT_FLOAT_EQ(in->getAxis("Horizontal"), 0.5f);
    world.step(kDt);
    EXPECT_FALSE(in->getButtonDown("Jump"));
    EXPECT_FALSE(in->getButton("Jump"));
}

TEST_F(Scripts, SetWritesOneElementOfAListField) {
    // The total stays at 100 + 300 = 400, as it reads the two ends only; a write that landed on
    // either of them would change it.
    int rc = run("set @ListProbe.amounts[1] 1500\n"
             "set /Root.names[0] \"z\"\n"
             "expect @ListProbe.amounts[1] == 1500\n"
             "expect @ListProbe.total == 400\n");
    EXPECT_EQ(rc, 0) << out.str();
    auto* probe = world.findObject("/Root")->getComponent<ListProbe>();
    EXPECT_EQ(probe->amounts, (std::vector<int>{100, 1500, 300}));
    EXPECT_EQ(probe->names, (std::vector<std::string>{"z", "b"}));
}

struct WriteCase {
    const char* line;
    const char* error;
};

class ListWrites : public Scripts, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ListWrites, RefusedWritesLeaveTheListAsItWas) {
    // 2 and not -1: each of these lines parses, and is refused only against the field it names.
    EXPECT_EQ(run(GetParam().line), 2);
    EXPECT_NE(out.str().find(GetParam().error), std::string::npos) << out.str();
    EXPECT_EQ(world.findObject("/Root")->getComponent<ListProbe>()->amounts, (std::vector<int>{100, 200, 300}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListWrites,
    ::testing::Values(WriteCase{"set @ListProbe.amounts[3] 1", "ERROR line 1: index 3 outside a list of 3"},
                      WriteCase{"set @ListProbe.amounts[0] \"many\"", "\"many\" does not fit @ListProbe.amounts[0]"},
                      WriteCase{"set @ListProbe.amounts[0] 2.5", "2.5 does not fit @ListProbe.amounts[0]"},
                      WriteCase{"set @ListProbe.amounts[0] 99999999999", "an int field holds whole numbers from -2147483648"},
                      WriteCase{"set @ListProbe.amounts.count 5", "@ListProbe.amounts.count cannot be written"},
                      WriteCase{"set @ListProbe.total 5", "@ListProbe.total cannot be written"},
                      WriteCase{"set @ListProbe.amounts[0][1] 5", "[1] of something that is not a list"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Scripts, ComponentsObjectsNullAndColoursAsTheDocsShowThem) {
    int rc = run("expect @ListProbe.gameObject.name == \"Root\"\n"
                 "expect /Root/Leaf.activeSelf == false\n"
                 "set /Root/Leaf.activeSelf true\n"
                 "expect /Root/Leaf.activeInHierarchy == true\n"
                 "expect @ListProbe.target == null\n");
    EXPECT_EQ(rc, 0) << out.str();
    world.findObject("/Root")->getComponent<ListProbe>()->target = Ref<SceneObject>(world.findObject("/Root/Leaf"));
    // Three numbers are enough for a colour, and alpha comes out as 1. In the pattern C++ turns
    // each double backslash into one, which the regular expression then needs to take the brackets
    // and the dot literally.
    rc = run("expect @ListProbe.target.name == \"Leaf\"\n"
             "set @ListProbe.target null\n"
             "expect @ListProbe.target == null\n"
             "set @ListProbe.tint (1, 0, 0.5)\n"
             "expect @ListProbe.tint contains \"RGBA(1, 0, 0.5, 1)\"\n"
             "expect @ListProbe.tint matches \"^RGBA\\(1, 0, 0\\.5, 1\\)$\"\n"
             "print @ListProbe.tint\n");
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_NE(out.str().find("= @ListProbe.tint RGBA(1, 0, 0.5, 1)"), std::string::npos) << out.str();
}

TEST_F(Scripts, ARegisteredRootIsReadAndWrittenLikeTheBuiltInOnes) {
    // Static because the registry can keep the lambdas after this test returns; it also lets them
    // use the variable without capturing it.
    static int score = 3;
    ScriptRoots::instance().add("TestMatch", {"score", [](World&) { return Value(score); },
                                              [](World&, const Value& v) {
                                                  std::int64_t i;
                                                  // The type is checked before the conversion, so "x"
                                                  // makes this return false, and the script is told
                                                  // that the value does not fit.
                                                  if (!v.is<std::int64_t>() || !v.toInt(i)) return false;
                                                  score = int(i);
                                                  return true;
                                              }});
    // The empty setter makes the field read-only: a write to it is answered with 'cannot be
    // written'.
    ScriptRoots::instance().add("TestMatch", {"ended", [](World&) { return Value(false); }, {}});
    EXPECT_EQ(run("expect @TestMatch.score == 3\nset @TestMatch.score 5\nexpect @TestMatch.ended == false\n"), 0) << out.str();
    EXPECT_EQ(score, 5);
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {Case{"set @TestMatch.ended true", "@TestMatch.ended cannot be written"},
                          Case{"set @TestMatch.score \"x\"", "\"x\" does not fit @TestMatch.score"},
                          Case{"print @TestMatch.kills", "@TestMatch has no 'kills'"},
                          Case{"print @TestMatch", "@TestMatch is a root"}}) {
        // `out` gathers everything since the start of the test; without the reset an earlier
        // message could satisfy a later case.
        out.str("");
        EXPECT_EQ(run(c.line), 2) << c.line;
        EXPECT_NE(out.str().find(c.error), std::string::npos) << out.str();
    }
}

TEST_F(Scripts, ARegisteredCommandIsParsedAndRunFromTheTable) {
    // count(10) sets the upper limit that the parser checks, so 'test-hits 11' is refused in
    // parsing and the function never sees it.
    ScenarioCommands::instance().add({"test-hits", "test-hits N", {ScriptArgSpec::count(10)}, 0, {},
                                      [](ScenarioRunner& r, const ScriptLine& line) {
                                          auto* probe = r.world().findLive<HookProbe>();
                                          // A world without the probe fails the expectation
                                          // instead of reading through null.
                                          r.expect(line, probe && std::uint64_t(probe->hits) == line.args[0].whole,
                                                   "hits differ");
                                      }});
    EXPECT_EQ(run("call @HookProbe.Hit\ntest-hits 1\ntest-hits 2\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 3: hits differ"), std::string::npos) << out.str();
    EXPECT_EQ(run("test-hits 11\n"), -1);
    EXPECT_EQ(parseError, "line 1: 'test-hits' takes a whole number from 0 to 10, not '11'");
}

TEST(ScriptParser, ReportsEveryBrokenLineWithoutAWorld) {
    ScriptParseResult r = parseScenarioScript("frames 2\nframes -5\n# fine\nwait inf\nexpect @A.b == 1\nbogus\n");
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(r.errors[0].text(), "line 2: 'frames' takes a whole number from 0 to 10000000, not '-5'");
    EXPECT_EQ(r.errors[1].line, 4);
    EXPECT_EQ(r.errors[2].text(), "line 6: unknown command 'bogus'");
    ASSERT_EQ(r.script.lines().size(), 2u);
    EXPECT_EQ(r.script.lines()[1].number, 5);
    EXPECT_EQ(r.script.lines()[1].args[0].target.name, "A");
}

}  // namespace
}  // namespace fps::test
