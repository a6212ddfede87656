// Hostile input for the small content tables and for the engine's own scene fields: a modder's typo,
// a truncated download or a flipped byte is an error naming the file and the line, never a crash, a
// hang, or a wrong value loaded without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/AnimationLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/ui/Label.h"
#include "engine/view/Shape.h"
#include "platform/BuildList.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// Picks the reader that gets a case's text, so that one test body can serve three table formats.
enum class Table { Layers, Clips, Animation };

struct HostileTable {
    const char* name;
    Table table;
    std::string text;
    const char* expected;  ///< part of an error line
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of a dump of the
// struct's bytes.
void PrintTo(const HostileTable& c, std::ostream* os) { *os << c.name; }

// The brackets balance, nested(2) being "[[]]", so depth is the only thing a parser can object to.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
// 62 digits. Followed by e308 they make about 1.2e369, beyond the largest double (about 1.8e308),
// although the exponent taken alone would still fit.
const std::string kLongMantissa = "12345678901234567890123456789012345678901234567890123456789012";

class HostileTables : public ::testing::TestWithParam<HostileTable> {};

TEST_P(HostileTables, AreErrorsWithTheFileAndLine) {
    const HostileTable& c = GetParam();
    Log log;
    // The readers report through the log, and the search below needs the lines kept.
    log.enableCapture(true);
    // Return values are ignored here: a case passes or fails only by what was logged.
    switch (c.table) {
        case Table::Layers: LayerMatrix::fromJson(c.text, "physics/layers.json", log); break;
        case Table::Clips: ClipLibrary(log).addDescriptions(c.text, "sounds/clips.json"); break;
        case Table::Animation: AnimationLibrary(log).addFromText("Walk", c.text); break;
    }
    bool found = false;
    // Level and text must match on the same line, so a warning with the right words does not
    // count. Other errors beside the expected one are allowed.
    for (const LogLine& l : log.captured()) found = found || (l.level == LogLevel::Error && l.text.find(c.expected) != std::string::npos);
    // The first captured line is added as a hint, but only if there is one, because front() on an
    // empty list is undefined.
    EXPECT_TRUE(found) << "expected an error containing: " << c.expected
                       << (log.captured().empty() ? "" : "\nfirst: " + log.captured().front().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileTables,
    ::testing::Values(
        HostileTable{"LayersExponentBeyondDouble", Table::Layers, "{\"ignore\":\n[[1e400, 1]]}",
                     "physics/layers.json:2: invalid JSON: Number too big"},
        HostileTable{"LayersLongMantissa", Table::Layers, "{\"names\": {\"A\":\n" + kLongMantissa + "e308}}",
                     "physics/layers.json:2: invalid JSON: number out of range"},
        // 2^32 + 1 read into an int is layer 1.
        HostileTable{"LayerNameBeyondInt", Table::Layers, "{\"names\": {\n\"A\": 4294967297}}",
                     "physics/layers.json:2: names.A: must be a layer number 0..31"},
        HostileTable{"IgnoredLayerBeyondInt", Table::Layers, "{\"ignore\": [\n[4294967297, 1]]}",
                     "physics/layers.json:2: ignore[0]: must be a layer number 0..31"},
        HostileTable{"LayersDuplicateKey", Table::Layers, "{\"names\": {\"A\": 1},\n\"names\": {\"B\": 2}}",
                     "physics/layers.json:2: invalid JSON: duplicate key 'names' (first on line 1)"},
        HostileTable{"LayersDeep", Table::Layers, "{\"ignore\":\n" + nested(100000) + "}",
                     "physics/layers.json:2: invalid JSON: nesting deeper than 256 levels"},
        HostileTable{"LayersUnknownKeyLine", Table::Layers, "{\"ignore\": [],\n\"colide\": []}",
                     "physics/layers.json:2: unknown key 'colide'"},
        HostileTable{"ClipsExponentBeyondDouble", Table::Clips, "{\"clips\": {\"a\":\n{\"length\": 1e400}}}",
                     "sounds/clips.json:2: invalid JSON: Number too big"},
        HostileTable{"ClipsLongMantissa", Table::Clips, "{\"clips\": {\"a\": {\"length\":\n-" + kLongMantissa + "e308}}}",
                     "sounds/clips.json:2: invalid JSON: number out of range"},
        // 2^32 + 8000 read into an int is 8000.
        HostileTable{"SampleRateBeyondInt", Table::Clips, "{\"sampleRate\": 4294975296, \"clips\": {}}",
                     "sounds/clips.json:1: sampleRate: expected a whole number 8000..96000"},
        HostileTable{"ClipFieldLine", Table::Clips, "{\"clips\": {\"bad\": {\"length\": 1,\n\"layers\": [{\n\"volume\": -1}]}}}",
                     "sounds/clips.json:3: clip 'bad': layers[0].volume: -1 is outside"},
        HostileTable{"ClipsLoneLeadByteAtTheEnd", Table::Clips, "{\"clips\": {\n\"a\xe8", "sounds/clips.json:2: invalid JSON: Invalid encoding"},
        HostileTable{"ClipsNulByte", Table::Clips, std::string("{\"clips\": {}}\n\0{", 16), "sounds/clips.json:2: invalid JSON: a NUL byte"},
        HostileTable{"AnimationLengthBeyondDouble", Table::Animation, "{\"length\":\n1e400}", "Walk.json:2: invalid JSON: Number too big"},
        HostileTable{"EventTimeBeyondFloat", Table::Animation,
                     "{\"length\": 1, \"events\": [\n{\"time\": 1e39, \"operation\": \"Step\"}]}",
                     "Walk.json:2: events[0].time: must be a number of seconds"},
        HostileTable{"ClipLengthBeyondFloat", Table::Animation, "{\"length\":\n-1e39}", "Walk.json:2: length: must be a number of seconds"},
        HostileTable{"StateSpeedBeyondFloat", Table::Animation, "{\"states\": [{\"name\": \"A\",\n\"speed\": 1e39}]}",
                     "Walk.json:2: states[0].speed: must be a number"},
        HostileTable{"TransitionFromNotAName", Table::Animation,
                     "{\"states\": [{\"name\": \"A\"}], \"transitions\": [{\"from\":\n5, \"to\": \"A\"}]}",
                     "Walk.json:2: transitions[0].from: must name a state"},
        HostileTable{"SelfTransitionNotABool", Table::Animation,
                     "{\"states\": [{\"name\": \"A\"}], \"transitions\": [{\"from\": \"*\", \"to\": \"A\",\n"
                     "\"canTransitionToSelf\": \"yes\"}]}",
                     "Walk.json:2: transitions[0].canTransitionToSelf: must be true or false"},
        HostileTable{"ThresholdNotANumber", Table::Animation,
                     "{\"parameters\": {\"s\": \"float\"}, \"states\": [{\"name\": \"A\"}],\n"
                     "\"transitions\": [{\"from\": \"A\", \"to\": \"A\", \"when\": [\"s > nan\"]}]}",
                     "Walk.json:2: transitions[0].when[0]: 'nan' is not a number"},
        HostileTable{"AnimationDuplicateKey", Table::Animation, "{\"length\": 1,\n\"length\": 2}",
                     "Walk.json:2: invalid JSON: duplicate key 'length' (first on line 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

class HostileFields : public WorldFixture {
protected:
    // The scene text names its components only by string, so both classes are requested before a
    // scene is loaded.
    HostileFields() {
        Shape::staticClass();
        Label::staticClass();
    }
};

TEST_F(HostileFields, AShapeNameOrFontSizeThatMeansNothingIsAnErrorAndTheDefaultStays) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "A", "active": false, "components": [{"class": "Shape",
            "shape": "/"}]},
        {"name": "B", "active": false, "components": [{"class": "Label",
            "fontSize": 4294975296}]},
        {"name": "C", "active": false, "components": [{"class": "Shape", "shape": "capsule"}]}]})",
                          "Hostile"));
    EXPECT_TRUE(loggedContaining("Hostile.json:3: /A:Shape.shape: '/' is not one of box, sphere, capsule, plane"));
    EXPECT_TRUE(loggedContaining("Hostile.json:5: /B:Label.fontSize: 4294975296 does not fit int"));
    EXPECT_EQ(world.findObject("/A")->getComponent<Shape>()->shape, "box");
    EXPECT_EQ(world.findObject("/B")->getComponent<Label>()->fontSize, 14);
    // The last object is valid and shows that the two errors before it did not stop the reading.
    EXPECT_EQ(world.findObject("/C")->getComponent<Shape>()->kind(), Shape::Kind::Capsule);
    // Exactly one error for each bad field, with no follow-up messages.
    EXPECT_EQ(errorCount(), 2);
}

TEST(NavMeshSettingsReader, ALayerMaskWiderThan32BitsIsAnErrorAndMinusOneIsEveryLayer) {
    Log log;
    log.enableCapture(true);
    // The shift binds tighter than the or, so this is 2^32 + 1. Cut to 32 bits it would be 1, a
    // mask of layer 0 alone.
    NavMeshSettings wide = NavMeshSettings::fromScene({{"navLayers", Value(std::int64_t(1) << 32 | 1)}}, "Level", log);
    EXPECT_EQ(wide.layers, kAllLayers) << "the default stays";
    EXPECT_TRUE(log.hasContaining("scene Level: settings.navLayers: must be an integer layer mask of 32 bits"));
    // Drops the expected error, so that the final check for an empty log speaks only for the two
    // valid masks.
    log.clearCaptured();
    // -1 has all its bits set, so its low 32 bits are the full mask. That equals the default, and
    // only the empty log shows that the value was accepted.
    EXPECT_EQ(NavMeshSettings::fromScene({{"navLayers", Value(std::int64_t(-1))}}, "Level", log).layers, kAllLayers);
    EXPECT_EQ(NavMeshSettings::fromScene({{"navLayers", Value(std::int64_t(5))}}, "Level", log).layers, LayerMask(5));
    EXPECT_TRUE(log.captured().empty());
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened comes back as an
// empty string, so the failure shows up in whoever parses the text.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ShippedContent, EveryFileReadsWithoutAnError) {
    // The strict reader must accept everything the game ships: no duplicate keys, no numbers out of range.
    const std::filesystem::path content = FPS_CONTENT_DIR;
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(content / folder)) {
            // build.json is a list of scene names and not a scene; BuildList reads it further
            // down.
            if (e.path().extension() != ".json" || e.path().filename() == "build.json") continue;
            std::string error;
            EXPECT_TRUE(parseSceneDocument(e.path().string(), readAll(e.path()), error)) << error;
            ++files;
        }
    // Guards against a pass without work: if the folders held next to nothing, the loop would
    // check next to nothing and still succeed.
    EXPECT_GT(files, 10);
    Log log;
    log.enableCapture(true);
    std::vector<std::string> names;
    EXPECT_TRUE(BuildList::parse(readAll(content / "scenes/build.json"), "build.json", names, log));
    // The list holds bare names, so the folder and the extension are added before looking for the
    // file.
    for (const std::string& n : names) EXPECT_TRUE(std::filesystem::exists(content / "scenes" / (n + ".json"))) << n;
    // No result is checked here; a problem in this file shows up as a captured line in the last
    // check.
    LayerMatrix::load((content / "physics/layers.json").string(), log);
    ClipLibrary clips(log);
    EXPECT_TRUE(clips.addDescriptions(readAll(content / "sounds/clips.json"), "clips.json"));
    // Fails on any captured line, not only on errors. The message after << is evaluated only on
    // failure, when there is at least one line for front() to return.
    EXPECT_TRUE(log.captured().empty()) << log.captured().front().text;
}

}  // namespace
}  // namespace fps::test
