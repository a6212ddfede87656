/*
 * Loads scenes and templates from JSON text and from files, and checks both the resulting objects
 * and the wording of the errors. The fixture lays out a content folder on disk and points the
 * world at it; tests then add or overwrite files before they load by name. The tables of broken
 * input pair a text with part of the expected log line, down to file, line and often object path,
 * so the line breaks inside the JSON strings matter. Later tests cover deferred and asynchronous
 * switching, template instances and a round trip of the writable fields of registered classes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// Has a field of each kind the loader tests need: references to an object and to a component, a
// list, a vector, a template, a colour, an integer and a float. Broken values are aimed at the
// field whose type should refuse them.
class Linked : public Component {
    FPS_COMPONENT(Linked)
public:
    Ref<SceneObject> other;
    Ref<HookProbe> probe;
    std::vector<int> numbers;
    Vec3 offset{0, 0, 0};
    TemplateRef spawn;
    Color tint{1, 1, 1, 1};
    int count = 0;
    float weight = 0;
};
FPS_DEFINE_COMPONENT(Linked)
void Linked::reflect(ClassBuilder<Linked>& c) {
    // These strings are the keys in the scene texts and come back in error lines such as
    // "/A:Linked.other", so renaming one breaks the tables below.
    c.field("other", &Linked::other).field("probe", &Linked::probe).field("numbers", &Linked::numbers)
        .field("offset", &Linked::offset).field("spawn", &Linked::spawn).field("tint", &Linked::tint)
        .field("count", &Linked::count).field("weight", &Linked::weight);
}

class Scenes : public WorldFixture {
protected:
    Scenes() {
        HookProbe::staticClass();
        Linked::staticClass();
        HookProbe::journal().clear();
        // The process id keeps test processes that run side by side from sharing, and deleting,
        // each other's folder.
        dir = std::filesystem::temp_directory_path() / ("fps_scenes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        // The order in this list sets the build index: One is 0 and Two is 1.
        write("scenes/build.json", R"({"scenes": ["One", "Two"]})");
        write("scenes/One.json", R"({"objects": [
            {"name": "Keeper", "components": [{"class": "HookProbe", "label": "keeper"}]},
            {"name": "Local", "components": [{"class": "HookProbe", "label": "one"}]}]})");
        write("scenes/Two.json", R"({"objects": [{"name": "Fresh", "components": [{"class": "HookProbe", "label": "two"}]}]})");
        // Comes after the writes because the call reads scenes/build.json from the folder.
        world.scenes().setContentDir(dir.string());
    }
    // Takes the whole folder away, so a file overwritten by one test never reaches the next.
    ~Scenes() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line can load it. Opening truncates, so a second write replaces the file. The stream
    // creates no folders: they have to exist already.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::filesystem::path dir;
};

TEST_F(Scenes, ReferencesByPathIdAndComponentResolve) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "A", "id": "a", "components": [{"class": "HookProbe"}],
         "children": [{"name": "Inner"}]},
        {"name": "B", "components": [{"class": "Linked", "other": "/A/Inner", "probe": "#a",
                                      "numbers": [1, 2, 3], "offset": [1, 2, 3]}]}]})"));
    auto* l = world.findObject("/B")->getComponent<Linked>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->other.get(), world.findObject("/A/Inner"));
    // "#a" names an object by its id, but the field holds a HookProbe, so the reference ends at
    // that component of object A.
    EXPECT_EQ(l->probe.get(), world.findObject("/A")->getComponent<HookProbe>());
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l->offset, Vec3(1, 2, 3));
    EXPECT_EQ(errorCount(), 0);
}

struct BrokenCase {
    const char* name;
    // Owned as a string because helpers build some of the texts in code; the one for DeepChildren
    // runs to over two megabytes.
    std::string json;
    const char* expected;  ///< part of the error line
};

// Prints the name alone, which also keeps those huge texts out of the test output.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

/// `depth` arrays inside each other.
std::string nestedArrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
/// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth) {
    std::string s;
    // All openings come first and all endings after them: a depth of 2 gives two opened "children"
    // lists and then "]}]}".
    for (int i = 0; i < depth; ++i) s += "{\"name\": \"C\", \"children\": [";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}
/// A component field holding `value`, on line 3.
std::string linkedField(const std::string& field, const std::string& value) {
    return "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"class\": \"Linked\",\n\"" + field + "\": " + value +
           "}]},\n{\"name\": \"Good\"}]}";
}
// Has 62 digits. With "e308" behind it the value is about 1.2e369, and with "0.9" before it and
// "e309" behind about 9.1e308. Both are past the limit of a double, about 1.8e308, which the
// exponent 308 alone does not show.
const std::string kLongMantissa = "12345678901234567890123456789012345678901234567890123456789012";

class BrokenFiles : public Scenes, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFiles, ErrorNamesFileLineAndPlaceAndTheRestStillLoads) {
    const BrokenCase& c = GetParam();
    // False when the text as a whole is refused, and then the error alone is checked. When one
    // object or field is refused the load goes on, and Good has to be there.
    bool loaded = loadScene(c.json, "Broken");
    bool found = false;
    // The level is compared as well as the text, so a warning with the same words does not count.
    for (auto& l : world.log().captured())
        if (l.level == LogLevel::Error && l.text.find(c.expected) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "expected an error containing: " << c.expected;
    if (loaded) {
        EXPECT_NE(world.findObject("/Good"), nullptr) << "the rest of the scene still loads";
    }
}

// Several numbers are chosen so that a careless narrowing would give a believable value:
// 4294975296 is 2^32 + 8000 and would wrap to 8000, 4294967296 would wrap to layer 0, and
// -2147483649 is one below the smallest int. 1e39 fits a double but not a float, whose limit is
// about 3.4e38. The cases with a lone lead byte stop in the middle of a UTF-8 character, at the
// very end of the text, where a reader looking for the remaining bytes would run past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFiles,
    ::testing::Values(
        BrokenCase{"BadJson", "{\n\"objects\": [\n{\"name\": \"A\",,}\n]}", "Broken.json:3: invalid JSON"},
        BrokenCase{"UnknownClass", "{\"objects\": [\n{\"name\": \"A\", \"components\": [\n{\"class\": \"Nope\"}]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A: unknown component class 'Nope'"},
        BrokenCase{"UnknownField", "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"class\": \"HookProbe\",\n\"labl\": \"x\"}]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A:HookProbe: unknown field 'labl'"},
        BrokenCase{"WrongType", "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"class\": \"HookProbe\",\n\"label\": 5}]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A:HookProbe.label: expected a string"},
        BrokenCase{"DanglingReference", "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"class\": \"Linked\",\n\"other\": \"/Nowhere\"}]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A:Linked.other: no object '/Nowhere'"},
        BrokenCase{"BadObjectKey", "{\"objects\": [\n{\"name\": \"A\",\n\"postion\": [1,2,3]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A: unknown object key 'postion'"},
        // Braces inside comments and strings are not objects: the line is still the object's own.
        BrokenCase{"BracesInCommentsAndStrings",
                   "{\"objects\": [\n/* { */ // {\n{\"name\": \"A {\", \"components\": [\n{\"class\": \"Nope\"}]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:4: /A {: unknown component class 'Nope'"},
        // The field's own key, not an earlier string that spells the same word.
        BrokenCase{"KeyLineNotAnEqualString",
                   "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"class\": \"HookProbe\", \"label\": \"labl\",\n\n\"labl\": 1}]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:4: /A:HookProbe: unknown field 'labl'"},
        // Values that are not objects have lines too.
        BrokenCase{"ComponentsNotAList", "{\"objects\": [\n{\"name\": \"A\",\n\"components\": 5},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A: \"components\" must be a list"},
        BrokenCase{"ChildNotAnObject", "{\"objects\": [\n{\"name\": \"Good\", \"children\": [\n7]}]}",
                   "Broken.json:3: /Good: an object must be a JSON object"},
        BrokenCase{"BadUtf8", "{\"objects\": [\n{\"name\": \"\xff\"}]}", "Broken.json:2: invalid JSON"},
        // Hostile input: none of it may crash, hang, or load a wrong value without a word.
        BrokenCase{"DeepArrays", linkedField("numbers", nestedArrays(100000)),
                   "Broken.json:3: invalid JSON: nesting deeper than 256 levels"},
        BrokenCase{"DeepChildren", "{\"objects\": [\n" + nestedChildren(100000) + "]}",
                   "Broken.json:2: invalid JSON: nesting deeper than 256 levels"},
        BrokenCase{"LoneLeadByteAtTheEnd", "{\"objects\": [\n{\"name\": \"Good\"},\n{\"name\": \"x\xe8",
                   "Broken.json:3: invalid JSON: Invalid encoding in string."},
        BrokenCase{"LoneFourByteLeadAtTheEnd", "{\"objects\": [\n{\"name\": \"x\xf0", "Broken.json:2: invalid JSON: Invalid encoding"},
        BrokenCase{"LongMantissaHugeExponent", linkedField("offset", "[" + kLongMantissa + "e308, 0, 0]"),
                   "Broken.json:3: invalid JSON: number out of range"},
        BrokenCase{"LongFractionHugeExponent", linkedField("weight", "0.9" + kLongMantissa + "e309"),
                   "Broken.json:3: invalid JSON: number out of range"},
        BrokenCase{"ExponentBeyondDouble", linkedField("weight", "1e400"), "Broken.json:3: invalid JSON: Number too big"},
        BrokenCase{"PositionBeyondFloat", "{\"objects\": [\n{\"name\": \"A\",\n\"position\": [1e39, 0, 0]},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A: \"position\" must be [x, y, z] (1e+39 does not fit a float)"},
        BrokenCase{"ScaleBeyondFloat", "{\"objects\": [\n{\"name\": \"A\",\n\"scale\": -4e38},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A: \"scale\" must be [x, y, z] or a number (-4e+38 does not fit a float)"},
        BrokenCase{"VectorFieldBeyondFloat", linkedField("offset", "[0, 0, 1e39]"),
                   "Broken.json:3: /A:Linked.offset: expected [x, y, z] (1e+39 does not fit a float)"},
        BrokenCase{"FloatFieldBeyondFloat", linkedField("weight", "1e39"), "Broken.json:3: /A:Linked.weight: 1e+39 does not fit float"},
        BrokenCase{"IntFieldBeyondInt", linkedField("count", "4294975296"),
                   "Broken.json:3: /A:Linked.count: 4294975296 does not fit int"},
        BrokenCase{"ListItemBeyondInt", linkedField("numbers", "[1, -2147483649]"),
                   "Broken.json:3: /A:Linked.numbers: item 1: -2147483649 does not fit int"},
        BrokenCase{"LayerBeyondInt", "{\"objects\": [\n{\"name\": \"A\",\n\"layer\": 4294967296},\n{\"name\": \"Good\"}]}",
                   "Broken.json:3: /A: \"layer\" must be an integer 0..31"},
        BrokenCase{"ColourWithMinusSigns", linkedField("tint", "\"#-1-1-1\""),
                   "Broken.json:3: /A:Linked.tint: expected [r, g, b, a] or \"#rrggbb\""},
        BrokenCase{"ColourWithHexPrefixes", linkedField("tint", "\"#0x0x0x\""),
                   "Broken.json:3: /A:Linked.tint: expected [r, g, b, a] or \"#rrggbb\""},
        BrokenCase{"ColourComponentBeyondFloat", linkedField("tint", "[1, 1e39, 1]"),
                   "Broken.json:3: /A:Linked.tint: expected [r, g, b, a] or \"#rrggbb\" (1e+39 does not fit a float)"},
        BrokenCase{"DuplicateClass",
                   "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"class\": \"HookProbe\", \"label\": \"x\",\n\"class\": \"Linked\"}]},\n"
                   "{\"name\": \"Good\"}]}",
                   "Broken.json:3: invalid JSON: duplicate key 'class' (first on line 2)"},
        BrokenCase{"DuplicateAmongManyKeys",
                   [] {
                       std::string settings;
                       for (int i = 0; i < 20; ++i) settings += "\"k" + std::to_string(i) + "\": 1, ";
                       return "{\"settings\": {" + settings + "\n\"k7\": 2}, \"objects\": []}";
                   }(),
                   "Broken.json:2: invalid JSON: duplicate key 'k7' (first on line 1)"},
        BrokenCase{"DuplicateObjectKey", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1, 2, 3],\n\n\"position\": [4, 5, 6]}]}",
                   "Broken.json:4: invalid JSON: duplicate key 'position' (first on line 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, NulByteIsAnErrorNotTheEndOfTheFile) {
    // A reader that took NUL for the end would load the first object and drop the rest silently.
    std::string text = "{\"objects\": [\n{\"name\": \"Good\"}]}";
    // The length argument is needed: made from the literal alone, the string would end at the NUL
    // and add nothing.
    text += std::string("\0", 1) + "\n, {\"name\": \"Lost\"}";
    EXPECT_FALSE(loadScene(text, "Broken"));
    EXPECT_TRUE(loggedContaining("Broken.json:2: invalid JSON: a NUL byte"));
    // Good stands before the NUL and is complete by itself, yet it must not be loaded either.
    EXPECT_EQ(world.findObject("/Good"), nullptr);
}

struct CycleCase {
    const char* name;
    // The scene uses the first entry; the others are reached through it, so the order matters.
    std::vector<std::pair<const char*, const char*>> templates;  ///< file name, text
    const char* expected;
};

class TemplateCycles : public Scenes, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(TemplateCycles, AreReportedWithTheirChainAndTheSceneStillLoads) {
    // The files go out before the load, which looks a template up by its file name.
    for (auto& [file, text] : GetParam().templates) write(std::string("templates/") + file + ".json", text);
    ASSERT_TRUE(loadScene("{\"objects\": [{\"name\": \"Holder\", \"template\": \"" +
                              std::string(GetParam().templates.front().first) + "\"}, {\"name\": \"Good\"}]}",
                          "Broken"));
    EXPECT_TRUE(loggedContaining(GetParam().expected)) << GetParam().expected;
    // The object that asked for the template stays in the scene: the cycle cuts the nesting short,
    // not the load.
    EXPECT_NE(world.findObject("/Holder"), nullptr);
    EXPECT_NE(world.findObject("/Good"), nullptr);
    // Instantiating the template later meets the same cycle, and reports it again.
    world.log().clearCaptured();
    // The log was cleared just before, so the next check can be met only by a new report. The
    // expected text is the same for both routes, so the chain starts at the template and not at
    // the scene's object.
    world.instantiate(world.scenes().templateByName(GetParam().templates.front().first), Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_TRUE(loggedContaining(GetParam().expected));
}

// In ThroughAnother, Gun uses Belt and Belt uses Gun. The error names Belt.json, where the second
// use of Gun stands. In its path /Gun/Belt/Spare, the child that Gun.json calls Holster appears
// under Belt, the name from its template. The chain lists the templates in order of use and ends
// with the repeated one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCycles,
    ::testing::Values(
        CycleCase{"ItselfAtTheRoot", {{"Loop", "{\"object\":\n{\"name\": \"Loop\", \"template\": \"Loop\"}}"}},
                  "Loop.json:2: /Loop: template cycle: Loop -> Loop"},
        CycleCase{"ItselfInAChild",
                  {{"SoundBoard", "{\"object\": {\"name\": \"SoundBoard\", \"children\": [\n{\"name\": \"Speaker\",\n\"template\": \"SoundBoard\"}]}}"}},
                  "SoundBoard.json:3: /SoundBoard/Speaker: template cycle: SoundBoard -> SoundBoard"},
        CycleCase{"ThroughAnother",
                  {{"Gun", "{\"object\": {\"name\": \"Gun\", \"children\": [{\"name\": \"Holster\", \"template\": \"Belt\"}]}}"},
                   {"Belt", "{\"object\": {\"name\": \"Belt\", \"children\": [\n{\"name\": \"Spare\", \"template\": \"Gun\"}]}}"}},
                  "Belt.json:2: /Gun/Belt/Spare: template cycle: Gun -> Belt -> Gun"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, ALongChainOfDistinctTemplatesStopsAtTheNestingLimit) {
    // T0 uses T1 and so on up to T39, which uses T40: 41 different templates in a row. None
    // repeats, so a search for cycles would let them through; the limit of 32 is what stops them.
    for (int i = 0; i < 40; ++i)
        write("templates/T" + std::to_string(i) + ".json",
              "{\"object\": {\"name\": \"N\", \"template\": \"T" + std::to_string(i + 1) + "\"}}");
    write("templates/T40.json", "{\"object\": {\"name\": \"End\"}}");
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Chain", "template": "T0"}, {"name": "Good"}]})", "Broken"));
    EXPECT_TRUE(loggedContaining("templates nested more than 32 deep"));
    EXPECT_NE(world.findObject("/Good"), nullptr);
}

TEST_F(Scenes, ObjectsNestedThroughTemplatesStopAtTheDepthLimit) {
    // Each template nests 100 objects, below the reader's limit; three of them in a chain nest 300.
    auto chainOf100 = [](const std::string& next) {
        // s collects the openings and close the matching endings, so that the next template can be
        // put in the middle.
        std::string s = "{\"object\": ", close;
        for (int i = 0; i < 100; ++i) {
            s += "{\"name\": \"L\", \"children\": [";
            close += "]}";
        }
        // The innermost list stays empty, or holds one child that is nothing but a template
        // reference. The last brace closes the one opened before the loop.
        return s + (next.empty() ? "" : "{\"template\": \"" + next + "\"}") + close + "}";
    };
    write("templates/Deep1.json", chainOf100("Deep2"));
    write("templates/Deep2.json", chainOf100("Deep3"));
    write("templates/Deep3.json", chainOf100(""));
    ASSERT_TRUE(loadScene(R"({"objects": [{"template": "Deep1"}, {"name": "Good"}]})", "Broken"));
    EXPECT_TRUE(loggedContaining("Deep3.json:1: "));
    EXPECT_TRUE(loggedContaining("objects nested deeper than 256 levels, templates included"));
    EXPECT_NE(world.findObject("/Good"), nullptr);
}

TEST_F(Scenes, ATemplateInstanceWithoutANameKeepsItsTemplatesName) {
    write("templates/Crate.json", R"({"object": {"name": "Crate"}})");
    ASSERT_TRUE(loadScene(R"({"objects": [{"template": "Crate"}, {"name": "Named", "template": "Crate"}]})"));
    // The first object has no "name" key and takes Crate from the template; for the second its own
    // name wins over the template's.
    EXPECT_NE(world.findObject("/Crate"), nullptr);
    EXPECT_NE(world.findObject("/Named"), nullptr);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(Scenes, UnusableNamesInTheBuildListAreUnknownScenesNamedByTheirEntry) {
    const std::string longName(300, 'x');
    write("scenes/build.json", "{\"scenes\": [\"One\",\n\"../One\",\n\"" + longName + "\", \"\", \"Two\"]}");
    // Still succeeds: a string that makes no usable name is reported but does not reject the list,
    // unlike the broken lists further down.
    ASSERT_TRUE(world.scenes().setContentDir(dir.string()));
    EXPECT_TRUE(loggedContaining("build.json:2: scenes[1]: '../One' is not a usable scene name"));
    // The long name is cut short in the message, with its full length in brackets.
    EXPECT_TRUE(loggedContaining("build.json:3: scenes[2]: 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (300 characters) is not a usable scene name"));
    EXPECT_TRUE(loggedContaining("build.json:3: scenes[3]: '' is not a usable scene name"));
    EXPECT_EQ(world.scenes().buildIndexOf("Two"), 4) << "build indices stay as the file numbers them";
    EXPECT_FALSE(world.scenes().hasScene(longName));
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    world.log().clearCaptured();
    // Index 2 is the long name, so loading by index must end in the same error as an unknown
    // scene.
    world.scenes().loadScene(2);
    step(1);
    EXPECT_TRUE(loggedContaining("cannot load scene '" + longName + "'"));
    // The immediate and the asynchronous route are tried with the same name; the check of the
    // active scene below covers all three attempts.
    EXPECT_FALSE(world.scenes().loadSceneNow(longName));
    world.scenes().loadSceneAsync(longName);
    step(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    // Had the unusable entries been dropped from the list, Two would be at index 1 and this would
    // not reach it.
    world.scenes().loadScene(4);
    step(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Two");
}

TEST_F(Scenes, TemplatesInFoldersLoadAndNamesThatClimbOutDoNot) {
    // write creates no folders, so the subfolder has to be made first.
    std::filesystem::create_directories(dir / "templates" / "menu");
    write("templates/menu/Screen.json", R"({"object": {"name": "Screen"}})");
    EXPECT_TRUE(world.scenes().templateByName("menu/Screen"));
    // From the templates folder this path leads to scenes/Two.json, which does exist, so the
    // refusal comes from the name and not from an absent file.
    EXPECT_FALSE(world.scenes().templateByName("../scenes/Two"));
    EXPECT_TRUE(loggedContaining("no template '../scenes/Two': not a usable template name"));
    // The empty part between the slashes is refused, although many file systems would read the
    // path as menu/Screen.
    EXPECT_FALSE(world.scenes().templateByName("menu//Screen"));
    EXPECT_FALSE(world.scenes().templateByName(std::string(300, 'x')));
}

struct BuildListCase {
    const char* name;
    const char* json;
    const char* expected;
};

class BrokenBuildLists : public Scenes, public ::testing::WithParamInterface<BuildListCase> {};

TEST_P(BrokenBuildLists, LeaveTheContentFolderUnusableAndSayWhere) {
    // Replaces the good list that the fixture has already loaded, so the call below has to read
    // the file again.
    write("scenes/build.json", GetParam().json);
    EXPECT_FALSE(world.scenes().setContentDir(dir.string()));
    EXPECT_TRUE(loggedContaining(GetParam().expected)) << GetParam().expected;
}

// In NotAName an entry that is no string rejects the whole list. NumberTooBig has its number under
// "x", a key apart from the list, so the whole file has to parse and not just the scene names.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBuildLists,
    ::testing::Values(
        BuildListCase{"NotJson", "{\"scenes\": [\n\"One\",]}", "build.json:2: invalid JSON"},
        BuildListCase{"NoList", "{\"scene\": [\"One\"]}", "build.json:1: expected {\"scenes\": [names in build order]}"},
        BuildListCase{"NotAName", "{\"scenes\": [\"One\",\n5]}", "build.json:2: scenes[1]: must be a scene name"},
        BuildListCase{"DuplicateKey", "{\"scenes\": [\"One\"],\n\"scenes\": [\"Two\"]}", "build.json:2: invalid JSON: duplicate key"},
        BuildListCase{"NumberTooBig", "{\"scenes\": [\"One\"], \"x\":\n1e400}", "build.json:2: invalid JSON: Number too big"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, ErrorsOfATemplateNameTheirLineOnEveryBuild) {
    TemplateRef t = world.scenes().addTemplateFromText("Odd", "{\"object\": {\"name\": \"Odd\",\n\"colour\": 1}}");
    ASSERT_TRUE(t);
    world.instantiate(t, Vec3(0), Quat(1, 0, 0, 0));
    world.instantiate(t, Vec3(0), Quat(1, 0, 0, 0));
    int reports = 0;
    // Adds 1 for each log line that holds the text. Two builds must give two reports, so an error
    // is not held back because it was logged before.
    for (auto& l : world.log().captured()) reports += l.text.find("Odd.json:2: /Odd: unknown object key 'colour'") != std::string::npos;
    EXPECT_EQ(reports, 2);
}

TEST_F(Scenes, ReloadKeepsSurvivorsAndDropsTheRest) {
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    SceneObject* keeper = world.findObject("/Keeper");
    world.markSurvive(keeper);
    // Taken before the switch: a Ref turns false when its object goes, which a raw pointer could
    // not show.
    Ref<SceneObject> keep(keeper), local(world.findObject("/Local"));
    // Only places the request. One and its objects remain until the step below has run.
    world.scenes().loadScene("Two");
    EXPECT_TRUE(local) << "a sync load switches at the end of the frame";
    step(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Two");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(local);
    EXPECT_NE(world.findObject("/Fresh"), nullptr);
}

TEST_F(Scenes, AsyncProgressStaysAtOrBelowNineTenthsUntilDone) {
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    AsyncOperationRef op = world.scenes().loadSceneAsync("Two");
    EXPECT_FALSE(op->isDone());
    std::vector<float> seen;
    // Samples the progress before each step, as a script drawing a loading bar would. The limit of
    // 10 frames keeps a load that never finishes from hanging the test; the assertion after the
    // loop then fails.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        seen.push_back(op->progress());
        EXPECT_LE(op->progress(), 0.9f);
        // The old scene stays active for as long as the operation is not done.
        EXPECT_EQ(world.scenes().activeSceneName(), "One");
        step(1);
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Two");
    // The search compares exactly with 0.9f, so the progress has to rest on that very value for a
    // frame; going from 0.85 straight to 1 would fail.
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 0.9f) != seen.end()) << "a bar sees 0.9 before the switch";
}

TEST_F(Scenes, BrokenFileLoadedAsynchronouslyIsReportedOnceAndNothingChanges) {
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    write("scenes/Two.json", "{\n\"objects\": [,]}");
    AsyncOperationRef op = world.scenes().loadSceneAsync("Two");
    // Several frames pass, so a load that tried again on each of them would be counted more than
    // once below.
    step(4);
    // After a failure the operation is not marked as done, so code that waits for isDone goes on
    // waiting.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    int reports = 0;
    for (auto& l : world.log().captured())
        reports += l.text.find("Two.json:2: invalid JSON") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(Scenes, UnknownSceneIsALoggedErrorAndNothingChanges) {
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    world.scenes().loadScene("Missing");
    step(1);
    // The failed request leaves the running scene in place; there is no empty world in between.
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    EXPECT_TRUE(loggedContaining("cannot load scene 'Missing'"));
}

TEST_F(Scenes, TemplatesInstantiateWithTheirOwnReferences) {
    // "./Half" is relative to the object that holds the component, so the template needs no
    // knowledge of where in the scene it is placed.
    write("templates/Pair.json", R"({"object": {"name": "Pair", "components": [{"class": "Linked", "other": "./Half"}],
                                        "children": [{"name": "Half"}]}})");
    TemplateRef t = world.scenes().templateByName("Pair");
    ASSERT_TRUE(t);
    SceneObject* a = world.instantiate(t, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
    SceneObject* b = world.instantiate(t, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
    // Both instances have a child called Half. Comparing each reference with the child found under
    // its own instance shows that the second does not lead into the first.
    EXPECT_EQ(a->getComponent<Linked>()->other.get(), a->find("Half"));
    EXPECT_EQ(b->getComponent<Linked>()->other.get(), b->find("Half"));
    EXPECT_EQ(b->position(), Vec3(2, 0, 0));
    // An unknown template gives a reference that tests false, and a line in the log.
    EXPECT_FALSE(world.scenes().templateByName("Nope"));
    EXPECT_TRUE(loggedContaining("no template 'Nope'"));
}

TEST(Registry, EveryRegisteredClassIsCreatedByNameAndRoundTripsItsFields) {
    // Comes first because the loop below covers just what the registry holds.
    registerAllComponents();
    World world;
    world.log().enableCapture(true);
    SceneObject* holder = world.createObject("Holder");
    holder->setActive(false);  // build without running hooks: this is about data
    for (const ClassInfo* cls : ClassRegistry::instance().all()) {
        // Adds the class name to a failure inside this pass, which would otherwise not tell which
        // class it was about.
        SCOPED_TRACE(cls->name);
        // The lookup has to return this very entry, so two classes under one name would fail here.
        ASSERT_EQ(ClassRegistry::instance().find(cls->name), cls);
        Component* c = holder->addComponent(*cls);
        ASSERT_NE(c, nullptr);
        // Compares addresses: the new component must report its own class and not, say, that of
        // its base.
        EXPECT_EQ(&c->classInfo(), cls);
        for (const FieldInfo& f : cls->fields) {
            if (f.readOnly) continue;
            Value v = f.get(*c);
            // Feeds the getter's result straight back, so a getter and setter that disagree about
            // the kind of value are caught.
            EXPECT_TRUE(f.set(*c, v)) << cls->name << "." << f.name << " does not accept its own value";
            // Equal text is enough when equals says no, so a value passes if it is described the
            // same before and after.
            EXPECT_TRUE(f.get(*c).equals(v) || f.get(*c).describe() == v.describe()) << cls->name << "." << f.name;
        }
    }
}

}  // namespace
}  // namespace fps::test
