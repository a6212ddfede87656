// What scripts get for playing a mission: the @Soldiers root refuses spawn times that are not one,
// reaches spawners before their release, and autoplay-until fails as an expectation when the
// comparison never holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameRuntime.h"

namespace fps::test {
namespace {

const char* kLevel1 =
    "scene Boot\n"
    "set @MMStats.selectedMode 0\n"
    "set @MMStats.selectedEnvID 0\n"
    "set @MMStats.selectedLevelID 0\n"
    "scene GamePlay_Env_1\n";

struct ScriptRun {
    int status;
    std::string out;
};

ScriptRun runScript(const std::string& text) {
    GameRuntime game(RuntimeOptions::headlessThrowaway(7));
    // The optional holds a value when the start failed. None of these tests expects -1, so the
    // message ends up in the failure text.
    if (game.start().has_value()) return {-1, "the runtime did not start"};
    auto path = std::filesystem::path(::testing::TempDir()) / "mission_script.fps";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the runtime opens it.
    std::ofstream(path) << text;
    ::testing::internal::CaptureStdout();
    int status = game.runScript(path.string());
    std::string out = ::testing::internal::GetCapturedStdout();
    std::filesystem::remove(path);
    return {status, out};
}

TEST(MissionScriptCommands, SpawnTimesOnlyTakeSeconds) {
    struct Case {
        const char* value;
        int status;
    };
    // A bad value has to end in 2, a broken script; 1 would mean that the set was let through and
    // only the expectation failed.
    for (Case c : {Case{"0", 0}, Case{"2.5", 0}, Case{"-1", 2}, Case{"true", 2}, Case{"\"soon\"", 2}}) {
        SCOPED_TRACE(c.value);
        ScriptRun r = runScript(std::string(kLevel1) + "set @Soldiers.spawnTime " + c.value + "\n" +
                          "expect @Soldiers.spawnTime == " + c.value + "\n");
        EXPECT_EQ(r.status, c.status) << r.out;
    }
}

TEST(MissionScriptCommands, SpawnTimesReachTheLevelsSpawnersBeforeTheyAreReleased) {
    // The two waits lie on either side of 0.5 + 0.25 = 0.75 s: at 0.7 no soldier exists yet, at
    // 0.8 more than one is alive.
    ScriptRun r = runScript(std::string(kLevel1) +
                      "set @LevelHandlerScript.enemiesDelay 0.5\n"
                      "set @Soldiers.spawnTime 0.25\n"
                      "wait-scaled 0.7\n"
                      "expect @Soldiers.count == 0\n"
                      "wait-scaled 0.1\n"
                      "expect @Soldiers.alive > 1\n"
                      "expect @Soldiers.dead == 0\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(MissionScriptCommands, AutoplayUntilFailsWhenTheComparisonNeverHolds) {
    ScriptRun r = runScript(std::string(kLevel1) + "autoplay-until @Soldiers.dead == 99 3\nexpect @Soldiers.alive >= 0\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("FAIL line 6: autoplay-until @Soldiers.dead == 99 timed out after 3 s"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 1 failed"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fps::test
