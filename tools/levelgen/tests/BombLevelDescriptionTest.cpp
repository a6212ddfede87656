// How a level description gives a bomb level's hand-out and a hold-to-pick objective, on the
// shipped desert front with one level line changed: what is read, and what is refused with a
// message naming the file, the level and the key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Description.h"
#include "Json.h"
#include "MissionFrame.h"
#include "SampleDescriptions.h"
#include "SceneBuilder.h"

namespace fps::levelgen {
namespace {

// Reads the committed file anew on each call. If it cannot be opened the stream stays empty, and
// with() then reports that its line was not found.
std::string shipped() {
    std::ifstream in(std::string(FPS_CONTENT_DIR) + "/levels/Env_2.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Level 5 is a bomb level, level 7 a kill-base level of the shipped front.
const std::string kBombLine = R"("start": [-20, -24], "end": "bomb -4,-16", "handout": [-19, -16],)";
// Like the line above, this has to match the shipped file to the byte, spaces and trailing comma
// included. The comma matters in the replacements too: the level's next key follows it.
const std::string kLevel7Line = R"("start": [-24, 22], "end": "killbase",)";

// Swaps the first match of `line` and leaves the rest of the file as shipped. When the line is
// gone from the file, the check fails without ending the test and the text comes back unchanged;
// replace() at npos would throw instead. So after editing these levels in Env_2.json, update the
// two constants.
std::string with(const std::string& line, const std::string& replacement) {
    std::string text = shipped();
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at, line.size(), replacement);
    return text;
}

TEST(BombLevelDescription, ReadsTheHandOutAndTheObjective) {
    const EnvDescription d = parseEnvDescription(
        "Env_2.json", with(kLevel7Line, R"("start": [-24, 22], "end": "killbase", "objective": [3, -4.5],)"));
    // Levels count from 1 in descriptions and messages but from 0 here, so index 4 is level 5,
    // read exactly as shipped.
    const LevelDescription& bomb = d.levels[4];
    EXPECT_EQ(bomb.ending.kind, "bomb");
    EXPECT_TRUE(bomb.handout.given);
    EXPECT_DOUBLE_EQ(bomb.handout.x, -19);
    EXPECT_DOUBLE_EQ(bomb.handout.z, -16);
    EXPECT_FALSE(bomb.objective.given);
    // The edit above was made to level 7, so this index holds as long as kObjectiveLevel is 7.
    const LevelDescription& seventh = d.levels[size_t(kObjectiveLevel - 1)];
    EXPECT_TRUE(seventh.objective.given);
    EXPECT_DOUBLE_EQ(seventh.objective.z, -4.5);
    EXPECT_FALSE(d.levels[0].handout.given);
}

// `line` is the shipped text to swap out and `message` a part of the expected error. `what` merely
// labels a failure.
struct RefusedCase {
    const char* what;
    std::string line, replacement, message;
};

// Each replacement is still valid JSON, so the refusal has to come from the checks on the level's
// keys and not from the JSON reader.
TEST(BombLevelDescription, RefusesAHandOutOrObjectiveWhereItCannotWork) {
    const RefusedCase cases[] = {
        {"bomb without hand-out", kBombLine, R"("start": [-20, -24], "end": "bomb -4,-16",)", "level 5: a bomb level needs a \"handout\""},
        {"hand-out on a kill-base level", kLevel7Line, R"("start": [-24, 22], "end": "killbase", "handout": [1, 2],)",
         "level 7: \"handout\" belongs to a bomb level only"},
        {"hand-out of one number", kBombLine, R"("start": [-20, -24], "end": "bomb -4,-16", "handout": [-19],)",
         "\"handout\" must be [x, z] in metres"},
        {"hand-out of text", kBombLine, R"("start": [-20, -24], "end": "bomb -4,-16", "handout": ["a", 1],)",
         "\"handout\" must be [x, z] in metres"},
        {"objective on another level", kBombLine, R"("start": [-20, -24], "end": "bomb -4,-16", "handout": [-19, -16], "objective": [1, 1],)",
         "level 5: \"objective\" belongs to level 7 ending \"killbase\" only"},
        {"objective on an end-zone level", kLevel7Line, R"("start": [-24, 22], "end": "endzone 0,0", "objective": [1, 1],)",
         "level 7: \"objective\" belongs to level 7"},
        {"objective far outside", kLevel7Line, R"("start": [-24, 22], "end": "killbase", "objective": [1, 5000],)",
         "\"objective\" must be [x, z] in metres"},
    };
    // A case that parses is reported as accepted and the loop goes on. Just GenError is caught:
    // another exception type would end the test as a failure.
    for (const RefusedCase& c : cases) {
        try {
            parseEnvDescription("Env_2.json", with(c.line, c.replacement));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const GenError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            // The line number after the colon is left open, so adding lines to the shipped file
            // does not break this.
            EXPECT_NE(std::string(e.what()).find("Env_2.json:"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// ---------------------------------------------------------------- building

using samples::description;
using samples::errorOf;

MissionFrame bombFrame() {
    return parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] } ],
        "endings": { "bomb": [ { "class": "ObjToExplodeScript" } ] } })");
}

// Builds a scene from one level's JSON, set into the sample description. The description and the
// frame are named locals, so they outlive the builder's work on them.
std::string build(const std::string& level) {
    EnvDescription d = parseEnvDescription("Env_6.json", description(level));
    MissionFrame f = bombFrame();
    return SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build();
}

TEST(BombLevelBuild, WritesTheTargetAndAHandOutWiredToThePlayer) {
    const std::string text = build(R"({ "start": [0, -15], "end": "bomb 10,12", "handout": [-8, -6], "groups": ["2 pistol 0,8"] })");
    Json scene = parseJsonFile("scene", text);
    // Points into `scene`, which therefore has to stay alive and unchanged while `level` is used.
    const Json* level = nullptr;
    for (const Json& o : scene["objects"])
        if (o["name"] == "SoloLevels") {
            level = &o["children"][0];
            EXPECT_EQ(o["components"][0]["isKillBAse"][0], false);
        }
    ASSERT_NE(level, nullptr);
    bool target = false, handout = false;
    for (const Json& c : (*level)["children"]) {
        if (c["name"] == "Target") {
            target = c["tag"] == "LevelHandler" && c.dump().find("ObjToExplodeScript") != std::string::npos;
        }
        if (c["name"] == "HandOut") {
            const std::string d = c.dump();
            // dump() without an indent writes no spaces, hence the tight patterns. They may match
            // at any depth inside the hand-out.
            handout = d.find(R"("PCW":"/Player:PlayerControllerWrapperScript")") != std::string::npos &&
                      d.find(R"("effect":"./Marker")") != std::string::npos && d.find(R"("isTrigger":true)") != std::string::npos;
        }
    }
    EXPECT_TRUE(target) << text;
    EXPECT_TRUE(handout) << text;
}

// In turn: the target on the soldiers' point (0, 8), the target 3 m from the start, the hand-out
// about 2.2 m from the target, and the hand-out too near the edge.
TEST(BombLevelBuild, RefusesATargetOrHandOutInTheWay) {
    const struct {
        const char* level;
        const char* says;
    } cases[] = {
        {R"({ "start": [0, -15], "end": "bomb 0,8", "handout": [-8, -6], "groups": ["2 pistol 0,8"] })", "is inside 'Target'"},
        {R"({ "start": [0, -15], "end": "bomb 0,-12", "handout": [-8, -6], "groups": ["2 pistol 0,8"] })", "'Target'"},
        {R"({ "start": [0, -15], "end": "bomb 10,12", "handout": [9, 10], "groups": ["2 pistol 0,8"] })", "stands on the hand-out"},
        {R"({ "start": [0, -15], "end": "bomb 10,12", "handout": [19, -6], "groups": ["2 pistol 0,8"] })", "the hand-out (19, -6) is outside"},
    };
    for (const auto& c : cases) {
        // errorOf gives an empty text when nothing is thrown, so a level that builds by mistake
        // fails both checks below.
        const std::string e = errorOf([&] { build(c.level); });
        EXPECT_NE(e.find(c.says), std::string::npos) << c.level << "\n -> " << e;
        EXPECT_EQ(e.rfind("Env_6.json:6: level 1", 0), 0u) << e;
    }
}

}  // namespace
}  // namespace fps::levelgen
