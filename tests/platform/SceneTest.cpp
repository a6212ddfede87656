#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

class Linked : public Component {
    FPS_COMPONENT(Linked)
public:
    Ref<SceneObject> other;
    Ref<HookProbe> probe;
    std::vector<int> numbers;
    Vec3 offset{0, 0, 0};
    TemplateRef spawn;
};
FPS_DEFINE_COMPONENT(Linked)
void Linked::reflect(ClassBuilder<Linked>& c) {
    c.field("other", &Linked::other).field("probe", &Linked::probe).field("numbers", &Linked::numbers)
        .field("offset", &Linked::offset).field("spawn", &Linked::spawn);
}

class Scenes : public WorldFixture {
protected:
    Scenes() {
        HookProbe::staticClass();
        Linked::staticClass();
        HookProbe::journal().clear();
        dir = std::filesystem::temp_directory_path() / ("fps_scenes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        write("scenes/build.json", R"({"scenes": ["One", "Two"]})");
        write("scenes/One.json", R"({"objects": [
            {"name": "Keeper", "components": [{"class": "HookProbe", "label": "keeper"}]},
            {"name": "Local", "components": [{"class": "HookProbe", "label": "one"}]}]})");
        write("scenes/Two.json", R"({"objects": [{"name": "Fresh", "components": [{"class": "HookProbe", "label": "two"}]}]})");
        world.scenes().setContentDir(dir.string());
    }
    ~Scenes() override { std::filesystem::remove_all(dir); }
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
    EXPECT_EQ(l->probe.get(), world.findObject("/A")->getComponent<HookProbe>());
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l->offset, Vec3(1, 2, 3));
    EXPECT_EQ(errorCount(), 0);
}

struct BrokenCase {
    const char* name;
    const char* json;
    const char* expected;  ///< part of the error line
};

class BrokenFiles : public Scenes, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFiles, ErrorNamesFileLineAndPlaceAndTheRestStillLoads) {
    const BrokenCase& c = GetParam();
    bool loaded = loadScene(c.json, "Broken");
    bool found = false;
    for (auto& l : world.log().captured())
        if (l.level == LogLevel::Error && l.text.find(c.expected) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "expected an error containing: " << c.expected;
    if (loaded) {
        EXPECT_NE(world.findObject("/Good"), nullptr) << "the rest of the scene still loads";
    }
}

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
        BrokenCase{"BadUtf8", "{\"objects\": [\n{\"name\": \"\xff\"}]}", "Broken.json:2: invalid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, NulByteIsAnErrorNotTheEndOfTheFile) {
    // A reader that took NUL for the end would load the first object and drop the rest silently.
    std::string text = "{\"objects\": [\n{\"name\": \"Good\"}]}";
    text += std::string("\0", 1) + "\n, {\"name\": \"Lost\"}";
    EXPECT_FALSE(loadScene(text, "Broken"));
    EXPECT_TRUE(loggedContaining("Broken.json:2: invalid JSON: a NUL byte"));
    EXPECT_EQ(world.findObject("/Good"), nullptr);
}

TEST_F(Scenes, ErrorsOfATemplateNameTheirLineOnEveryBuild) {
    TemplateRef t = world.scenes().addTemplateFromText("Odd", "{\"object\": {\"name\": \"Odd\",\n\"colour\": 1}}");
    ASSERT_TRUE(t);
    world.instantiate(t, Vec3(0), Quat(1, 0, 0, 0));
    world.instantiate(t, Vec3(0), Quat(1, 0, 0, 0));
    int reports = 0;
    for (auto& l : world.log().captured()) reports += l.text.find("Odd.json:2: /Odd: unknown object key 'colour'") != std::string::npos;
    EXPECT_EQ(reports, 2);
}

TEST_F(Scenes, ReloadKeepsSurvivorsAndDropsTheRest) {
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    SceneObject* keeper = world.findObject("/Keeper");
    world.markSurvive(keeper);
    Ref<SceneObject> keep(keeper), local(world.findObject("/Local"));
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
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        seen.push_back(op->progress());
        EXPECT_LE(op->progress(), 0.9f);
        EXPECT_EQ(world.scenes().activeSceneName(), "One");
        step(1);
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Two");
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 0.9f) != seen.end()) << "a bar sees 0.9 before the switch";
}

TEST_F(Scenes, BrokenFileLoadedAsynchronouslyIsReportedOnceAndNothingChanges) {
    ASSERT_TRUE(world.scenes().loadSceneNow("One"));
    write("scenes/Two.json", "{\n\"objects\": [,]}");
    AsyncOperationRef op = world.scenes().loadSceneAsync("Two");
    step(4);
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
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    EXPECT_TRUE(loggedContaining("cannot load scene 'Missing'"));
}

TEST_F(Scenes, TemplatesInstantiateWithTheirOwnReferences) {
    write("templates/Pair.json", R"({"object": {"name": "Pair", "components": [{"class": "Linked", "other": "./Half"}],
                                        "children": [{"name": "Half"}]}})");
    TemplateRef t = world.scenes().templateByName("Pair");
    ASSERT_TRUE(t);
    SceneObject* a = world.instantiate(t, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
    SceneObject* b = world.instantiate(t, Vec3(2, 0, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(a->getComponent<Linked>()->other.get(), a->find("Half"));
    EXPECT_EQ(b->getComponent<Linked>()->other.get(), b->find("Half"));
    EXPECT_EQ(b->position(), Vec3(2, 0, 0));
    EXPECT_FALSE(world.scenes().templateByName("Nope"));
    EXPECT_TRUE(loggedContaining("no template 'Nope'"));
}

TEST(Registry, EveryRegisteredClassIsCreatedByNameAndRoundTripsItsFields) {
    registerAllComponents();
    World world;
    world.log().enableCapture(true);
    SceneObject* holder = world.createObject("Holder");
    holder->setActive(false);  // build without running hooks: this is about data
    for (const ClassInfo* cls : ClassRegistry::instance().all()) {
        SCOPED_TRACE(cls->name);
        ASSERT_EQ(ClassRegistry::instance().find(cls->name), cls);
        Component* c = holder->addComponent(*cls);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&c->classInfo(), cls);
        for (const FieldInfo& f : cls->fields) {
            if (f.readOnly) continue;
            Value v = f.get(*c);
            EXPECT_TRUE(f.set(*c, v)) << cls->name << "." << f.name << " does not accept its own value";
            EXPECT_TRUE(f.get(*c).equals(v) || f.get(*c).describe() == v.describe()) << cls->name << "." << f.name;
        }
    }
}

}  // namespace
}  // namespace fps::test
