// How a level description gives a bomb level's hand-out and a hold-to-pick objective, on the
// shipped desert front with one level line changed: what is read, and what is refused with a
// message naming the file, the level and the key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Description.h"
#include "Json.h"

namespace fps::levelgen {
namespace {

std::string shipped() {
    std::ifstream in(std::string(FPS_CONTENT_DIR) + "/levels/Env_2.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Level 5 is a bomb level, level 7 a kill-base level of the shipped front.
const std::string kBombLine = R"("start": [-20, -24], "end": "bomb -4,-16", "handout": [-19, -16],)";
const std::string kLevel7Line = R"("start": [-24, 22], "end": "killbase",)";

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
    const LevelDescription& bomb = d.levels[4];
    EXPECT_EQ(bomb.ending.kind, "bomb");
    EXPECT_TRUE(bomb.handout.given);
    EXPECT_DOUBLE_EQ(bomb.handout.x, -19);
    EXPECT_DOUBLE_EQ(bomb.handout.z, -16);
    EXPECT_FALSE(bomb.objective.given);
    const LevelDescription& seventh = d.levels[size_t(kObjectiveLevel - 1)];
    EXPECT_TRUE(seventh.objective.given);
    EXPECT_DOUBLE_EQ(seventh.objective.z, -4.5);
    EXPECT_FALSE(d.levels[0].handout.given);
}

struct RefusedCase {
    const char* what;
    std::string line, replacement, message;
};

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
    for (const RefusedCase& c : cases) {
        try {
            parseEnvDescription("Env_2.json", with(c.line, c.replacement));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const GenError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("Env_2.json:"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace fps::levelgen
