#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioScript.h"
#include "platform/TouchInput.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

class Scripts : public WorldFixture {
protected:
    Scripts() {
        HookProbe::staticClass();
        world.addService(std::make_unique<TouchInput>(world.time()));
        loadScene(R"({"objects": [{"name": "Root", "components": [{"class": "HookProbe", "label": "x"}],
                                   "children": [{"name": "Leaf", "active": false}]}]})");
    }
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
    EXPECT_EQ(run("expect /Nowhere.active == true\nframes 1\n"), 2);
    EXPECT_NE(out.str().find("ERROR line 1: no object /Nowhere"), std::string::npos) << out.str();
}

TEST_F(Scripts, WaitUntilTimesOutAsAFailure) {
    EXPECT_EQ(run("wait-until @HookProbe.hits == 5 0.5\n"), 1);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 0.5, 0.05);
}

TEST_F(Scripts, StoreCommandsAndExpectations) {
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
    world.step(kDt);
    EXPECT_TRUE(in->getButtonDown("Jump"));
    EXPECT_FLOAT_EQ(in->getAxis("Horizontal"), 0.5f);
    world.step(kDt);
    EXPECT_FALSE(in->getButtonDown("Jump"));
    EXPECT_FALSE(in->getButton("Jump"));
}

}  // namespace
}  // namespace fps::test
