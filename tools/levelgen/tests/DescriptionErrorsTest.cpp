// Descriptions the generator must refuse with its own error, naming the file, the line and the key:
// what the strict reader refuses (numbers that do not fit, nesting, duplicate keys), wrong types,
// values the game would refuse or could not play, texts that would break a written comment, and
// template names that would leave the content folder. Then the checks on what is written: it reads
// back, and it lands inside the content folder over nothing hand-written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DescriptionJson.h"
#include "Generator.h"
#include "OutputTargets.h"
#include "SampleDescriptions.h"
#include "SceneBuilder.h"
#include "SoldierBuilder.h"

namespace fps::levelgen {
namespace {

using namespace samples;

// Picks both the sample text a case edits and the reader that has to refuse it.
enum class Reads { Env, Soldiers, Mission };

// One edit to a good sample and the error it must cause. The sample is otherwise valid, so the
// edit alone explains the refusal.
struct BadCase {
    Reads reads;
    // Has to occur in the sample chosen by `reads`. The first occurrence is the one replaced, so
    // the text must be long enough to hit the intended key.
    const char* find;     ///< in the sample description
    // A std::string, unlike its neighbours, because one case carries a raw NUL byte, where a C
    // string would end, and others are joined with nested().
    std::string replace;  ///< with this
    const char* at;       ///< the error starts so: file and line
    const char* says;
};

// Gives a description that reads without error. Its line breaks are part of the tests: the
// expected line numbers in the cases count them, so reflowing a sample means changing the cases.
std::string sample(Reads r) {
    switch (r) {
        case Reads::Env: return description(R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol -4,6"] })");
        case Reads::Soldiers: return soldiers("");
        // Leaves the switch for the return below it, which also gives the function a result on the
        // path after the switch.
        case Reads::Mission: break;
    }
    return R"({ "fpCamera": "/Player/Cam",
  "settings": { "navCellSize": 0.4 },
  "endings": {},
  "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] } ] })";
}

// Runs the reader for `r` and returns the error's text, or an empty text if the description was
// accepted.
std::string errorFor(Reads r, const std::string& text) {
    return errorOf([&] {
        // An environment is built as well as parsed, so a refusal from either step counts.
        // Soldiers and the mission frame are just parsed.
        if (r == Reads::Env) {
            EnvDescription d = parseEnvDescription("Env_6.json", text);
            MissionFrame f = frame();
            SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build();
        } else if (r == Reads::Soldiers) {
            parseSoldiers("Soldiers.json", text);
        } else {
            parseMissionFrame("Mission.json", text);
        }
    });
}

// Makes empty arrays inside each other: nested(3) is "[[[]]]". It is valid JSON at any depth from
// 1 up, so depth is the one thing a reader can object to.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(BadDescriptions, AreRefusedNamingTheFileLineAndKey) {
    // Several cases sit just past a limit. Five groups of 20 soldiers fill a level to exactly 100,
    // so the sixth group, a single boss, brings it to 101 and is the one named. The 257 nested
    // arrays pass the 256 allowed even before the object around them is counted.
    const BadCase cases[] = {
        // What the game's strict reader refuses.
        {Reads::Env, "\"intensity\": 1", "\"intensity\": 1e400", "Env_6.json:2:", "invalid JSON: Number too big"},
        {Reads::Env, "\"seed\": 3,", "\"seed\": 3, \"seed\": 4,", "Env_6.json:1:", "duplicate key 'seed' (first on line 1)"},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"steel\", \"deep\": " + nested(257), "Env_6.json:6:",
         "nesting deeper than 256 levels"},
        {Reads::Env, "\"title\": \"T\"", std::string("\"title\": \"T\0\"", 12), "Env_6.json:1:", "a NUL byte"},
        // Wrong types and numbers the game cannot take.
        {Reads::Env, "\"size\": [40, 40]", "\"size\": [\"40\", 40]", "Env_6.json:6:", "\"layout.size\" must be [width, depth]"},
        {Reads::Env, "\"env\": 5", "\"env\": 5000000000000", "Env_6.json:1:", "\"env\" must be a whole number from 0 to 6"},
        {Reads::Env, "\"env\": 5", "\"env\": 5.5", "Env_6.json:1:", "\"env\" must be a whole number"},
        {Reads::Env, "\"seed\": 3", "\"seed\": -3", "Env_6.json:1:", "\"seed\" must be a whole number from 0"},
        {Reads::Env, "\"sun\": {", "\"sun\": 7, \"x\": {", "Env_6.json:2:", "\"sun\" must be an object, not 7"},
        {Reads::Env, "\"intensity\": 1", "\"intensity\": 1e300", "Env_6.json:2:",
         "\"sun.intensity\" must be a number from 0 to 100, not 1e+300"},
        {Reads::Env, "\"intensity\": 1", "\"intensity\": \"bright\"", "Env_6.json:2:", "\"sun.intensity\" must be a number"},
        {Reads::Env, "\"rotation\": [40, 0, 0]", "\"rotation\": [40, 1e300, 0]", "Env_6.json:2:", "\"sun.rotation\" must hold angles"},
        {Reads::Env, "\"color\": \"#ffffff\"", "\"color\": 16777215", "Env_6.json:2:", "\"sun.color\" must be a colour"},
        {Reads::Env, "\"water\": \"#223344\"", "\"water\": [0, 0, 1]", "Env_6.json:4:", "\"palette.water\" must be a colour"},
        {Reads::Env, "\"accents\": [\"#cc6622\"", "\"accents\": [2", "Env_6.json:5:", "\"palette.accents\" must list colours"},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"moon\"", "Env_6.json:6:", "unknown \"cover\" \"moon\""},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"steel\", \"settings\": { \"navCellSize\": 1e300 }", "Env_6.json:6:",
         "\"settings.navCellSize\" must be a number from 0.02 to 5"},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"steel\", \"settings\": { \"navLayers\": 1.5 }", "Env_6.json:6:",
         "\"settings.navLayers\" must be a whole layer mask"},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"steel\", \"settings\": { \"navMesh\": 0 }", "Env_6.json:6:",
         "\"settings.navMesh\" must be true or false"},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"steel\", \"settings\": { \"fog\": 1 }", "Env_6.json:6:",
         "\"settings.fog\" is not a scene setting the game reads"},
        {Reads::Env, "\"cover\": \"steel\"", "\"cover\": \"steel\", \"settings\": [1]", "Env_6.json:6:", "\"settings\" must be an object"},
        // A level's own values.
        {Reads::Env, "\"start\": [0, -15]", "\"start\": [0, -15, 1e300]", "Env_6.json:6:", "level 1: \"start\" yaw must be -360 to 360"},
        {Reads::Env, "\"start\": [0, -15]", "\"start\": [\"0\", -15]", "Env_6.json:6:", "level 1: \"start\" must hold metres"},
        {Reads::Env, "\"end\": \"killbase\"", "\"end\": \"killbase\", \"delay\": \"soon\"", "Env_6.json:6:",
         "level 1: \"delay\" must be a number from 0 to 30"},
        {Reads::Env, "\"end\": \"killbase\"", "\"end\": 1", "Env_6.json:6:", "level 1: \"end\" must be a text"},
        {Reads::Env, "\"groups\": [", "\"groups\": [5, ", "Env_6.json:6:", "level 1, group 1: a group is one line of text"},
        {Reads::Env, "\"2 pistol -4,6\"",
         R"("20 pistol -4,6", "20 pistol 4,6", "20 pistol 0,9", "20 pistol 0,0", "20 pistol 0,3", "1 boss 4,4")", "Env_6.json:6:",
         "level 1, group 6: the level's groups reach 101 soldiers; a level holds at most 100"},
        {Reads::Env, "\"2 pistol -4,6\"", "\"2 pistol -4,6 hp1e30\"", "Env_6.json:6:", "'hp1e30' needs a health from 200"},
        {Reads::Env, R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol -4,6"] })", "7", "Env_6.json:6:",
         "level 1: this must be an object, not 7"},
        // Texts copied into a written comment.
        {Reads::Env, "\"title\": \"T\"", "\"title\": \"T\\n{\"", "Env_6.json:1:", "\"title\" must not hold control characters"},
        {Reads::Env, "\"title\": \"T\"", "\"title\": \"T\\u0000\"", "Env_6.json:1:", "\"title\" must not hold control characters"},
        // Soldier kinds.
        {Reads::Soldiers, "\"gun\": \"assault\"", "\"gun\": \"assault\", \"scale\": \"big\"", "Soldiers.json:2:",
         "kind 0 (pistol): \"scale\" must be a number from 0.5 to 2, not \"big\""},
        {Reads::Soldiers, "\"gun\": \"assault\"", "\"gun\": \"assault\", \"extras\": [\"vest\", 3]", "Soldiers.json:2:",
         "kind 0 (pistol): \"extras\" must list extras"},
        {Reads::Soldiers, "\"gun\": \"assault\"", "\"gun\": \"assault\", \"extras\": [\"cape\"]", "Soldiers.json:2:",
         "\"extras\" must list extras (vest, pack"},
        {Reads::Soldiers, "\"gun\": \"assault\"", "\"gun\": \"assault\", \"health\": 1e30", "Soldiers.json:2:",
         "kind 0 (pistol): \"health\" must be a number from 1 to 2700"},
        {Reads::Soldiers, "\"gun\": \"assault\"", "\"gun\": \"assault\", \"health\": 0", "Soldiers.json:2:", "\"health\" must be a number"},
        {Reads::Soldiers, "\"gun\": \"assault\"", "\"gun\": \"bow\"", "Soldiers.json:2:", "kind 0 (pistol): unknown \"gun\" 'bow'"},
        {Reads::Soldiers, "\"headgear\": \"helmet\"", "\"headgear\": \"crown\"", "Soldiers.json:2:", "unknown \"headgear\" 'crown'"},
        {Reads::Soldiers, "\"mission/S0\"", "\"../../../../x/PWNED\"", "Soldiers.json:1:", "kind 0 (pistol): \"template\" \"../../../../x/PWNED\" is not a usable template name"},
        {Reads::Soldiers, "\"mission/S0\"", "\"/etc/PWNED\"", "Soldiers.json:1:", "is not a usable template name"},
        {Reads::Soldiers, "\"mission/S0\"", "\"mission\\\\S0\"", "Soldiers.json:1:", "is not a usable template name"},
        {Reads::Soldiers, "\"mission/S0\"", "\"mission/S\\n0\"", "Soldiers.json:1:", "is not a usable template name"},
        {Reads::Soldiers, "\"mission/S1\"", "\"mission/S0\"", "Soldiers.json:2:", "kind 1 (shotgun): \"template\" \"mission/S0\" is another kind's too"},
        {Reads::Soldiers, "{\"class\": \"Shared\"}", "{\"class\": \"Shared\", \"speed\": 1e300}", "Soldiers.json:1:",
         "1e+300 does not fit a float field"},
        {Reads::Soldiers, "{\"class\": \"Shared\"}", "{\"class\": 4}", "Soldiers.json:1:", "a component is an object with a \"class\" text"},
        {Reads::Soldiers, "\"skin\": \"#c09070\"", "\"skin\": \"#c09070\", \"skin\": \"#c09070\"", "Soldiers.json:1:", "duplicate key 'skin'"},
        // The mission frame.
        {Reads::Mission, "\"navCellSize\": 0.4", "\"navAgentSlope\": 90", "Mission.json:2:", "\"settings.navAgentSlope\" must be a number from 0 to 89"},
        // The game compares with its float bounds: a hair under 0.05f is under the bound.
        {Reads::Mission, "\"navCellSize\": 0.4", "\"navAgentRadius\": 0.05", "Mission.json:2:", "\"settings.navAgentRadius\" must be"},
        {Reads::Mission, "\"endings\": {}", "\"endings\": { \"escape\": [] }", "Mission.json:3:", "\"endings.escape\" is not an ending"},
        {Reads::Mission, "\"endings\": {}", "\"endings\": { \"bomb\": {} }", "Mission.json:3:", "\"endings.bomb\" must be a list of components"},
        {Reads::Mission, "{ \"class\": \"GameManagerScript\" }", "{ \"class\": \"GameManagerScript\", \"n\": 99999999999 }", "Mission.json:4:",
         "99999999999 does not fit a 32-bit field"},
        {Reads::Mission, "\"components\": [", "\"children\": 3, \"components\": [", "Mission.json:4:", "\"objects\" must be a list of objects, not 3"},
        {Reads::Mission, "\"fpCamera\": \"/Player/Cam\"", "\"fpCamera\": [\"/Player/Cam\"]", "Mission.json:1:", "\"fpCamera\" must be a text"},
    };
    for (const BadCase& c : cases) {
        // A fresh copy for each case, so that edits do not pile up.
        std::string text = sample(c.reads);
        const size_t at = text.find(c.find);
        // Stops the whole test, since a case whose text is missing from the sample would have no
        // edit to make. It means the sample and the table have drifted apart.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        const std::string e = errorFor(c.reads, text);
        // Compares the start of the error: the file and line have to come first, with nothing
        // before them. When nothing was refused, `e` is empty and this fails too.
        EXPECT_EQ(e.rfind(c.at, 0), 0u) << c.replace << "\n -> " << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << c.replace << "\n -> " << e;
    }
    // The samples themselves read, so each refusal above is the replacement's.
    for (Reads r : {Reads::Env, Reads::Soldiers, Reads::Mission}) EXPECT_EQ(errorFor(r, sample(r)), "");
}

// The accepting side of the nesting limit. "cover" stands directly in the root object, which is
// level 1, so 255 arrays beside it reach level 256 exactly. It also shows that an unknown key at
// the top, here "deep", is let through.
TEST(BadDescriptions, NestingUpToTheGamesLimitReads) {
    std::string text = sample(Reads::Env);
    // 16 is the length of the text "cover": "steel" with its quotes, colon and space. Change both
    // together.
    text.replace(text.find("\"cover\": \"steel\""), 16, "\"cover\": \"steel\", \"deep\": " + nested(255));
    EXPECT_EQ(errorFor(Reads::Env, text), "");
}

// ---------------------------------------------------------------- what is written

TEST(WrittenFiles, ReadBackOrAreRefused) {
    // The values at the edge that still pass: the smallest signed 32-bit number and the largest
    // unsigned one. The leading comment has to be accepted as well, since written files start with
    // one.
    EXPECT_NO_THROW(checkReadsBack("scenes/A.json", "// a comment\n{\"objects\": [1.5, -2147483648, 4294967295]}\n"));
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"// a title\nthat broke\n{}\n", "scenes/A.json:2: invalid JSON"},
        {"{\"a\": 1, \"a\": 2}", "scenes/A.json:1: invalid JSON: duplicate key 'a'"},
        {"{\"intensity\": 1e39}", "scenes/A.json:1: a written number: 1e+39 does not fit a float field"},
        {"{\"count\": 4294967296}", "does not fit a 32-bit field"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf([&] { checkReadsBack("scenes/A.json", c.text); });
        EXPECT_NE(e.find(c.says), std::string::npos) << c.text << " -> " << e;
        // Every refusal has to tell the user that no file was touched.
        EXPECT_NE(e.find("nothing written"), std::string::npos) << e;
    }
}

// Gives each test its own small tree on disk, because links and existing files can be tested on a
// real file system only. The tree holds a content folder and, beside it, a folder that stands for
// the world outside.
class OutputTargetsTest : public ::testing::Test {
protected:
    // Creates templates but no scenes folder, so the tests also cover a target whose folder does
    // not exist yet.
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's tree.
        base = std::filesystem::temp_directory_path() / ("levelgen_targets_" + std::to_string(::getpid()));
        // Clears what a run that ended before TearDown may have left under the same name. A
        // missing folder is no error here.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "content/templates");
        std::filesystem::create_directories(base / "elsewhere");
    }
    // Runs after a failed test too. remove_all deletes a symbolic link itself and does not follow
    // it.
    void TearDown() override { std::filesystem::remove_all(base); }
    std::string content() const { return (base / "content").string(); }
    // Makes an Output that merely names files; nothing is created on disk. The text carries the
    // mark of a generated file, and the paths are relative to the content folder, as the generator
    // gives them.
    static Output files(std::initializer_list<std::string> paths) {
        Output o;
        for (const std::string& p : paths) o.files[p] = "// Written by tools/levelgen\n{}\n";
        return o;
    }
    // Root of the test's tree. Everything the fixture creates lies under it, so removing it
    // removes all.
    std::filesystem::path base;
};

TEST_F(OutputTargetsTest, StayInsideTheContentFolder) {
    // Resolving has to leave the disk alone: templates/mission must still be absent afterwards, or
    // creating the link of that name further down would throw.
    auto targets = resolveTargets(content(), files({"templates/mission/S0.json", "scenes/GamePlay_Env_1.json"}));
    // weakly_canonical resolves the part of the path that exists and keeps the rest, which suits a
    // file not written yet. It is needed on this side as well, since the temporary folder may
    // itself be reached through a link.
    EXPECT_EQ(targets.at("scenes/GamePlay_Env_1.json"), std::filesystem::weakly_canonical(base / "content/scenes/GamePlay_Env_1.json"));
    // A name that climbs out, and a folder that is a link to somewhere else.
    EXPECT_NE(errorOf([&] { resolveTargets(content(), files({"templates/../../elsewhere/PWNED.json"})); }).find("would be written outside"),
              std::string::npos);
    // Joining a folder with an absolute path drops the folder, so such a name would leave the
    // content folder without a single "..".
    EXPECT_NE(errorOf([&] { resolveTargets(content(), files({"/tmp/PWNED.json"})); }).find("would be written outside"), std::string::npos);
    // From here on templates/mission leads to the sibling folder. The name S0.json resolved above
    // has not changed, but the place it stands for has, so comparing path texts alone would miss
    // it.
    std::filesystem::create_directory_symlink(base / "elsewhere", base / "content/templates/mission");
    // The first file is fine and the second is not: one bad target has to refuse the whole set.
    const std::string e = errorOf([&] { resolveTargets(content(), files({"scenes/A.json", "templates/mission/S0.json"})); });
    EXPECT_NE(e.find("templates/mission/S0.json would be written outside"), std::string::npos) << e;
    EXPECT_NE(e.find("nothing written"), std::string::npos) << e;
}

// A target that already exists may be replaced only if its text shows that the tool wrote it.
TEST_F(OutputTargetsTest, NeverReplaceAFileTheToolDidNotWrite) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // resolveTargets looks at it.
    std::ofstream(base / "content/templates/Own.json") << "// my own template\n{}\n";
    // The mark stands in the middle of the first line, after other words, and still has to be
    // recognised.
    std::ofstream(base / "content/templates/Old.json") << "// Old soldier. Written by tools/levelgen from\n// ...\n{}\n";
    EXPECT_NE(errorOf([&] { resolveTargets(content(), files({"templates/Own.json"})); }).find("is not a file levelgen wrote"),
              std::string::npos);
    EXPECT_EQ(errorOf([&] { resolveTargets(content(), files({"templates/Old.json"})); }), "");
}

// ---------------------------------------------------------------- soldier health

/// The most soldier health a weapon's full load takes down: damage × pellets × (magazine + reserve).
double fullLoad(const Json& weapon) {
    // A weapon without "pellets" fires one. For example, damage 10 with a magazine of 30 and a
    // reserve of 60 gives 10 × 1 × 90 = 900.
    return weapon["damage"].get<double>() * weapon.value("pellets", 1.0) *
           (weapon["magazineSize"].get<double>() + weapon["reserveAmmo"].get<double>());
}

// Walks the whole template and appends one load for each weapon found, at whatever depth it sits.
// Iterating over an object visits its values, so objects and arrays need no separate handling.
void collectLoads(const Json& v, std::vector<double>& loads) {
    // An object counts as a weapon when it has all three keys, which are also the ones fullLoad
    // reads without a default.
    if (v.is_object() && v.contains("damage") && v.contains("magazineSize") && v.contains("reserveAmmo")) loads.push_back(fullLoad(v));
    if (v.is_structured())
        for (const Json& e : v) collectLoads(e, loads);
}

// The cap on soldier health is what the player's least-loaded weapon takes down, so a kill-base
// level can always end, whatever the player carries.
TEST(SoldierHealth, CapIsWhatTheLeastLoadedWeaponTakesDown) {
    std::ifstream in(std::string(FPS_CONTENT_DIR) + "/templates/mission/Player.json", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> loads;
    collectLoads(parseJsonFile("Player.json", text), loads);
    // Guards the next line: min_element over an empty list would return the end, which may not be
    // read. It also fails if the weapons' keys are renamed and the search finds too few.
    ASSERT_GE(loads.size(), 10u) << "the player's weapons";
    // An exact match, in both directions. Changing the damage, pellets or ammunition of the
    // weakest weapon means changing kMaxSoldierHealth too, and with it the 2700 in the refusal
    // expected above.
    EXPECT_EQ(*std::min_element(loads.begin(), loads.end()), kMaxSoldierHealth);
}

}  // namespace
}  // namespace fps::levelgen
