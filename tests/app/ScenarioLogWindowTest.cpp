// Log expectations read a capture that keeps only the latest lines.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioScript.h"
#include "app/script/ScenarioRunner.h"
#include "platform/Log.h"
#include "support/WorldFixture.h"

namespace fps::test {

/// Logs "tick N" every frame, N counting from 1.
class Chatter : public Component {
    FPS_COMPONENT(Chatter)
public:
    int ticks = 0;
    void onFrame() override { log().info("tick " + std::to_string(++ticks)); }
};

FPS_DEFINE_COMPONENT(Chatter)

void Chatter::reflect(ClassBuilder<Chatter>& c) { c.field("ticks", &Chatter::ticks); }

namespace {

class LogWindow : public WorldFixture {
protected:
    LogWindow() {
        Chatter::staticClass();
        loadScene(R"({"objects": [{"name": "Chatter", "components": [{"class": "Chatter"}]}]})");
        world.log().setCaptureLimit(20);
    }
    int run(const std::string& text) {
        ScenarioScript script;
        std::string error;
        EXPECT_TRUE(script.parse(text, error)) << error;
        ScenarioRunner runner(world, out, kDt);
        const int rc = runner.run(script, [] {});
        failed = runner.failed();
        return rc;
    }
    std::ostringstream out;
    int failed = 0;
};

struct WindowCase {
    const char* name;
    const char* script;
    int failures;
    const char* says;  // in the output when it fails
};

class LogWindows : public LogWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LogWindows, SeeTheLinesSinceTheMarkAndSayWhenSomeAreGone) {
    const WindowCase& c = GetParam();
    run(c.script);
    EXPECT_EQ(failed, c.failures) << out.str();
    if (*c.says) {
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogWindows,
    ::testing::Values(
        // Far more lines than the capture keeps went by before the mark: the window is still right.
        WindowCase{"AfterManyLines", "frames 100\nmark\nframes 5\nexpect-log \"tick 101\"\nexpect-log \"tick 105\"\n"
                                     "expect-no-log \"tick 100\"\nexpect-no-log \"tick 106\"\n", 0, ""},
        WindowCase{"ContainsAfterManyLines", "frames 50\nmark\nframes 3\nexpect-log-contains \"ck 52\"\n", 0, ""},
        WindowCase{"BeforeTheMarkIsNotSeen", "frames 5\nmark\nframes 5\nexpect-log \"tick 3\"\n", 1,
                   "no log line equal to \"tick 3\""},
        // Lines since the mark that the capture let go: a line that is still kept is found, one that
        // is not fails and says why, and an absence can no longer be told.
        WindowCase{"WindowLongerThanTheCapture", "mark\nframes 30\nexpect-log \"tick 30\"\nexpect-log \"tick 2\"\n", 1,
                   "(10 lines since the mark are no longer kept: the log keeps the last 20; mark closer)"},
        WindowCase{"AbsenceInALongWindow", "mark\nframes 30\nexpect-no-log \"never\"\n", 1,
                   "cannot tell whether a log line contains \"never\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
