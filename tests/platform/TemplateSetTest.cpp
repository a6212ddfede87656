/*
 * Tests the "set" block, with which a scene or template file changes values inside an instance of
 * a template. The fixture registers the Panel template; tests load scene text that instances it
 * and read the built objects back. Gauge carries the data: its reflected fields are the targets of
 * the writes, and its onCreated hook records what two of them held, which shows whether writes
 * came before hooks. SetValues runs entries that must succeed and SetErrors those that must be
 * reported, while the other tests cover nesting, precedence between writers and replaced
 * templates.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// One field of each kind a file writes, and what its fields held when it came to life.
class Gauge : public Component {
    FPS_COMPONENT(Gauge)
public:
    int count = 0;
    float weight = 0;
    // Doubles as a marker: a first Gauge that still reads "template" was not touched by a failed
    // entry.
    std::string label = "template";
    bool lit = false;
    Vec3 offset{0, 0, 0};
    Color tint{1, 1, 1, 1};
    Quat turn{1, 0, 0, 0};
    std::vector<int> numbers{1, 2, 3};
    Ref<SceneObject> other;
    Ref<Gauge> peer;
    // No test sets a count of -1, so this value means onCreated has not run yet.
    int countAtCreation = -1;
    bool litAtCreation = false;
    int reading() const { return 7; }
    // Copies the fields as they stand when the hook runs. A write that arrived later would change
    // count but not countAtCreation.
    void onCreated() override {
        countAtCreation = count;
        litAtCreation = lit;
    }
};
FPS_DEFINE_COMPONENT(Gauge)
void Gauge::reflect(ClassBuilder<Gauge>& c) {
    // The names given here are the keys that template text and "set" blocks use, so renaming one
    // breaks the JSON in these tests.
    c.field("count", &Gauge::count).field("weight", &Gauge::weight).field("label", &Gauge::label)
        .field("lit", &Gauge::lit).field("offset", &Gauge::offset).field("tint", &Gauge::tint)
        .field("turn", &Gauge::turn).field("numbers", &Gauge::numbers).field("other", &Gauge::other)
        .field("peer", &Gauge::peer);
    // Registered from a getter alone, which is why the ReadOnlyField case expects a write to
    // "reading" to be refused.
    c.readOnly<int>("reading", &Gauge::reading);
}

// Knob holds two Gauges so that indices can be tested: the first has count 1 and the default
// label, the second count 0 and the label "second". Other has no Gauge, which the
// ClassNotOnTheObject case relies on.
constexpr const char* kPanel = R"({"object": {"name": "Panel", "children": [
    {"name": "Knob", "components": [{"class": "Gauge", "count": 1}, {"class": "Gauge", "label": "second"}],
     "children": [{"name": "Light"}]},
    {"name": "Other"}]}})";

/// The i-th Gauge of an instance's Knob.
Gauge* gauge(SceneObject* instance, size_t i = 0) { return instance->find("Knob")->getComponents<Gauge>().at(i); }

class TemplateSet : public WorldFixture {
protected:
    TemplateSet() {
        Gauge::staticClass();
        // Tests refer to the template by this name, and one of them later adds a different
        // document under it.
        world.scenes().addTemplateFromText("Panel", kPanel);
    }
    /// Loads a scene holding one Panel instance "P" with the given "set" block.
    SceneObject* panelWith(const std::string& set) {
        // The set argument is spliced in as raw JSON, so it must be a complete value. Beacon
        // stands outside the instance as a target for the absolute path and the id reference.
        EXPECT_TRUE(loadScene(R"({"objects": [{"name": "Beacon", "id": "beacon"},
            {"name": "P", "template": "Panel", "set": )" + set + "}]}"));
        // A failed load above is recorded but does not stop the helper, so SetValues checks this
        // pointer before using it.
        return world.findObject("/P");
    }
};

bool near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// One successful write: the "set" block to apply and a check that receives the root of the built
// instance.
struct SetCase {
    const char* name;
    const char* set;
    std::function<bool(SceneObject&)> holds;
};

class SetValues : public TemplateSet, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetValues, AreWrittenIntoTheInstanceWithoutErrors) {
    SceneObject* p = panelWith(GetParam().set);
    ASSERT_NE(p, nullptr);
    // Any captured line fails the case, whatever its level, and its text becomes the failure
    // message.
    for (const auto& line : world.log().captured()) ADD_FAILURE() << line.text;
    EXPECT_TRUE(GetParam().holds(*p));
}

// In a key, "." is the instance's root and "./Knob" an object below it; ":Gauge" picks a component
// there and "[1]" the second of that class, with no index meaning the first. So "./Knob:Gauge[1]"
// with count 8 leaves the first Gauge at 1. A reference value may use the same paths, an absolute
// one such as "/Beacon", an id such as "#beacon", or null.
INSTANTIATE_TEST_SUITE_P(
    PropertiesAndFields, SetValues,
    ::testing::Values(
        SetCase{"Active", R"({"./Knob": {"active": false}})",
                [](SceneObject& p) { return !p.find("Knob")->activeSelf() && p.find("Other")->activeSelf(); }},
        SetCase{"Name", R"({"./Knob/Light": {"name": "Lamp"}})",
                [](SceneObject& p) { return p.find("Knob/Lamp") && !p.find("Knob/Light"); }},
        SetCase{"Tag", R"({".": {"tag": "Player"}})", [](SceneObject& p) { return p.tag() == "Player"; }},
        SetCase{"Layer", R"({"./Other": {"layer": 5}})", [](SceneObject& p) { return p.find("Other")->layer() == 5; }},
        SetCase{"Position", R"({"./Other": {"position": [1, 2, 3]}})",
                [](SceneObject& p) { return p.find("Other")->localPosition() == Vec3(1, 2, 3); }},
        SetCase{"Rotation", R"({"./Other": {"rotation": [0, 90, 0]}})",
                [](SceneObject& p) { return near(p.find("Other")->localRotation(), quatFromEuler(Vec3(0, 90, 0))); }},
        SetCase{"ScaleAsOneNumber", R"({"./Other": {"scale": 2}})",
                [](SceneObject& p) { return p.find("Other")->localScale() == Vec3(2, 2, 2); }},
        SetCase{"Int", R"({"./Knob:Gauge": {"count": 5}})", [](SceneObject& p) { return gauge(&p)->count == 5; }},
        SetCase{"Float", R"({"./Knob:Gauge": {"weight": 2.5}})", [](SceneObject& p) { return gauge(&p)->weight == 2.5f; }},
        SetCase{"Text", R"({"./Knob:Gauge": {"label": "set"}})", [](SceneObject& p) { return gauge(&p)->label == "set"; }},
        SetCase{"Bool", R"({"./Knob:Gauge": {"lit": true}})", [](SceneObject& p) { return gauge(&p)->lit; }},
        SetCase{"Vector", R"({"./Knob:Gauge": {"offset": [0, 1, 0]}})",
                [](SceneObject& p) { return gauge(&p)->offset == Vec3(0, 1, 0); }},
        SetCase{"Colour", R"({"./Knob:Gauge": {"tint": "#ff000080"}})",
                [](SceneObject& p) { return gauge(&p)->tint == Color{1, 0, 0, 128 / 255.0f}; }},
        SetCase{"Rotation field", R"({"./Knob:Gauge": {"turn": [90, 0, 0]}})",
                [](SceneObject& p) { return near(gauge(&p)->turn, quatFromEuler(Vec3(90, 0, 0))); }},
        SetCase{"ListWrittenWhole", R"({"./Knob:Gauge": {"numbers": [9]}})",
                [](SceneObject& p) { return gauge(&p)->numbers == std::vector<int>{9}; }},
        SetCase{"EmptyList", R"({"./Knob:Gauge": {"numbers": []}})",
                [](SceneObject& p) { return gauge(&p)->numbers.empty(); }},
        SetCase{"Enabled", R"({"./Knob:Gauge": {"enabled": false}})",
                [](SceneObject& p) { return !gauge(&p)->enabled() && gauge(&p, 1)->enabled(); }},
        SetCase{"SecondOfAClass", R"({"./Knob:Gauge[1]": {"count": 8}})",
                [](SceneObject& p) { return gauge(&p, 0)->count == 1 && gauge(&p, 1)->count == 8 && gauge(&p, 1)->label == "second"; }},
        SetCase{"FirstByIndex", R"({"./Knob:Gauge[0]": {"count": 8}})",
                [](SceneObject& p) { return gauge(&p, 0)->count == 8 && gauge(&p, 1)->count == 0; }},
        SetCase{"ObjectRelativeToTheInstance", R"({"./Knob:Gauge": {"other": "./Other"}})",
                [](SceneObject& p) { return gauge(&p)->other.get() == p.find("Other"); }},
        SetCase{"TheInstanceItself", R"({"./Knob:Gauge": {"other": "."}})",
                [](SceneObject& p) { return gauge(&p)->other.get() == &p; }},
        SetCase{"ComponentRelativeToTheInstance", R"({"./Knob:Gauge[1]": {"peer": "./Knob:Gauge"}})",
                [](SceneObject& p) { return gauge(&p, 1)->peer.get() == gauge(&p, 0); }},
        SetCase{"AbsolutePath", R"({"./Knob:Gauge": {"other": "/Beacon"}})",
                [](SceneObject& p) { return gauge(&p)->other.get() == p.world().findObject("/Beacon"); }},
        SetCase{"AbsolutePathIntoTheInstance", R"({"./Knob:Gauge": {"other": "/P/Knob/Light"}})",
                [](SceneObject& p) { return gauge(&p)->other.get() == p.find("Knob/Light"); }},
        SetCase{"IdOfTheInstancingFile", R"({"./Knob:Gauge": {"other": "#beacon"}})",
                [](SceneObject& p) { return gauge(&p)->other.get() == p.world().findObject("/Beacon"); }},
        SetCase{"NullReference", R"({"./Knob:Gauge": {"other": null}})",
                [](SceneObject& p) { return !gauge(&p)->other; }},
        SetCase{"SeveralEntries", R"({"./Knob:Gauge": {"count": 2, "lit": true}, "./Other": {"active": false}})",
                [](SceneObject& p) { return gauge(&p)->count == 2 && gauge(&p)->lit && !p.find("Other")->activeSelf(); }}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest does not accept spaces in a test name, so "Rotation field" becomes
        // "Rotationfield". The names must still differ from each other once the spaces are gone.
        std::erase(n, ' ');
        return n;
    });

TEST_F(TemplateSet, ValuesAreInPlaceBeforeTheInstancesHooksRun) {
    SceneObject* p = panelWith(R"({"./Knob:Gauge": {"count": 6, "lit": true}})");
    // The hook saw 6 rather than the template's 1, so the write came before it.
    EXPECT_EQ(gauge(p)->countAtCreation, 6);
    EXPECT_TRUE(gauge(p)->litAtCreation);
}

TEST_F(TemplateSet, AnInactiveOverrideKeepsTheHooksFromRunning) {
    SceneObject* p = panelWith(R"({"./Knob": {"active": false}})");
    // The override is in place before hooks would run, so the Gauge on the inactive Knob has not
    // had its onCreated call.
    EXPECT_EQ(gauge(p)->countAtCreation, -1);
    p->find("Knob")->setActive(true);
    // Activation runs the delayed hook, which finds the template's own count of 1.
    EXPECT_EQ(gauge(p)->countAtCreation, 1);
}

TEST_F(TemplateSet, TheOutermostFileWins) {
    // Panel's own value is 1; Rack's instance of it sets 2 (and lit); the scene's instance of Rack sets 3.
    world.scenes().addTemplateFromText("Rack", R"({"object": {"name": "Rack", "children": [
        {"name": "Inner", "template": "Panel", "set": {"./Knob:Gauge": {"count": 2, "lit": true}}}]}})");
    // Two instances of Rack are built from one file so that the outer override on Outer can be
    // shown not to reach Plain.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Outer", "template": "Rack", "set": {"./Inner/Knob:Gauge": {"count": 3}}},
        {"name": "Plain", "template": "Rack"}]})"));
    EXPECT_EQ(errorCount(), 0);
    EXPECT_EQ(gauge(world.findObject("/Outer/Inner"))->count, 3);
    EXPECT_TRUE(gauge(world.findObject("/Outer/Inner"))->lit);  // the inner set still holds where the outer is silent
    // Plain has no "set" of its own, so the value from Rack's file stands.
    EXPECT_EQ(gauge(world.findObject("/Plain/Inner"))->count, 2);
    // A bare Panel still gives 1: the sets wrote into the instances and not into the template.
    EXPECT_EQ(gauge(world.instantiate(world.scenes().templateByName("Panel")))->count, 1);
}

TEST_F(TemplateSet, AnInstanceTakesItsValuesFromWhicheverTemplateHoldsTheNameWhenBuilt) {
    // The same scene text is loaded twice, so any difference between the two results comes from
    // the template.
    const std::string scene = R"({"objects": [{"name": "P", "template": "Panel", "set": {"./Knob:Gauge": {"count": 4}}}]})";
    ASSERT_TRUE(loadScene(scene));
    EXPECT_EQ(gauge(world.findObject("/P"))->label, "template");
    // A new document under the same name: a different label and a deeper tree.
    world.scenes().addTemplateFromText("Panel", R"({"object": {"name": "Panel", "children": [
        {"name": "Case", "children": [{"name": "Screw"}]},
        {"name": "Knob", "components": [{"class": "Gauge", "count": 1, "label": "revised"}]}]}})");
    // Loading again builds P anew, and the template name is looked up at that point.
    ASSERT_TRUE(loadScene(scene, "Again"));
    SceneObject* p = world.findObject("/P");
    // Case now comes before Knob among the children, so the entry for "./Knob:Gauge" has to find
    // its target by path in the new tree.
    ASSERT_NE(p->find("Case/Screw"), nullptr);
    // The scene's 4 wins over the template's 1 as before, while the label, which the scene leaves
    // alone, follows the new document.
    EXPECT_EQ(gauge(p)->count, 4);
    EXPECT_EQ(gauge(p)->label, "revised");
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(TemplateSet, AnInstancingFileWinsOverTheOpenScenesTemplateValues) {
    // The per-scene values are written at the end of the template's own build; a file's "set" on the
    // instance comes after them. The per-scene values of the outer template come after that file.
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Ground"}]})"));
    TemplateRef panel = world.scenes().templateByName("Panel");
    TemplateRef rack = world.scenes().addTemplateFromText("Rack", R"({"object": {"name": "Rack", "children": [
        {"name": "Inner", "template": "Panel", "set": {"./Knob:Gauge": {"count": 7}}}]}})");
    // Panel now has two sources for these fields: its own text gives count 1, and the open scene's
    // values give count 5 and the label "scene".
    panel->sceneOverrides().set(world, "Gauge", "count", Value(5));
    panel->sceneOverrides().set(world, "Gauge", "label", Value("scene"));
    SceneObject* r = world.instantiate(rack);
    // The count goes from 1 to 5 to 7, because Rack's "set" is written after Panel's per-scene
    // values.
    EXPECT_EQ(gauge(r->find("Inner"))->count, 7);
    // Rack's "set" has no label, so the per-scene one survives.
    EXPECT_EQ(gauge(r->find("Inner"))->label, "scene");
    // All three writes were finished before the hook ran, so it never saw 1 or 5.
    EXPECT_EQ(gauge(r->find("Inner"))->countAtCreation, 7);
    rack->sceneOverrides().set(world, "Gauge", "count", Value(9));
    // The outer template's per-scene value is written last of all, so 9 replaces the 7 from Rack's
    // file.
    EXPECT_EQ(gauge(world.instantiate(rack)->find("Inner"))->count, 9);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(TemplateSet, InstantiatingATemplateAppliesTheSetsItsFileHolds) {
    // The id "rack" belongs to the root of the file that holds the "set", so the reference leads
    // out of the inner Panel and up to the object that contains it.
    TemplateRef rack = world.scenes().addTemplateFromText("Rack", R"({"object": {"name": "Rack", "id": "rack", "children": [
        {"name": "Inner", "template": "Panel", "set": {"./Knob:Gauge": {"other": "#rack"}}}]}})");
    SceneObject* r = world.instantiate(rack);
    // It must be the root of this very instance, as instantiate returned it.
    EXPECT_EQ(gauge(r->find("Inner"))->other.get(), r);
    EXPECT_EQ(errorCount(), 0);
}

// One faulty block, the exact message it must log and whether its valid entry is still expected to
// take effect.
struct SetError {
    const char* name;
    const char* object;  ///< the scene's one object, from line 2
    const char* message;
    bool goodEntryWritten;  ///< the block's valid entry ("count": 4) still took
};

class SetErrors : public TemplateSet, public ::testing::WithParamInterface<SetError> {};

TEST_P(SetErrors, NameFileLineAndInstanceAndTheInstanceIsStillBuilt) {
    ASSERT_TRUE(loadScene(std::string("{\"objects\": [\n") + GetParam().object + "]}", "Broken"));
    // GoogleTest evaluates the streamed part only on failure, so the lambda gathers the whole log
    // just when it is needed.
    EXPECT_TRUE(logged(GetParam().message)) << [&] {
        std::string all;
        for (const auto& l : world.log().captured()) all += l.text + "\n";
        return all;
    }();
    // Exactly one error: a fault must not set off further messages, and the good entry must add
    // none.
    EXPECT_EQ(errorCount(), 1);
    SceneObject* p = world.findObject("/P");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->find("Knob"), nullptr);
    // Whatever failed keeps the template's own value.
    Gauge* g = gauge(p);
    EXPECT_EQ(g->label, "template");
    // In ListItemDoesNotFit the first item, 1, is valid and "two" is not. The old list must
    // survive whole, with no partial write.
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(p->find("Knob")->activeSelf());
    // A layer of 40 is outside 0..31 and must be rejected, not clamped or wrapped.
    EXPECT_EQ(p->find("Knob")->layer(), 0);
    // The cases with a bad index try to write the label "x"; it must not land on the second Gauge
    // instead.
    EXPECT_EQ(gauge(p, 1)->label, "second");
    // The valid entry gives 4. It is lost only in SetNotAnObject, where the whole block is an
    // array and nothing in it is read, leaving the template's 1.
    EXPECT_EQ(g->count, GetParam().goodEntryWritten ? 4 : 1);
}

// The faults range from the path (no such object, class or index) through the key (unknown or
// read-only) to the value (wrong type, out of range, unresolved reference). For example,
// 3000000000 is above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    EachKind, SetErrors,
    ::testing::Values(
        SetError{"MissingObject", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob/Nope\": {\"active\": false}}}",
                 "Broken.json:3: /P: set \"./Knob/Nope\": no object './Knob/Nope' in the instance", true},
        SetError{"PathNotInsideTheInstance", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"Knob\": {\"active\": false}}}",
                 "Broken.json:3: /P: set \"Knob\": a path inside the instance starts with \".\" (\".\" or \"./Child\")", true},
        SetError{"ClassNotOnTheObject", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Other:Gauge\": {\"label\": \"x\"}}}",
                 "Broken.json:3: /P: set \"./Other:Gauge\": './Other' has no Gauge", true},
        SetError{"IndexPastTheCount", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob:Gauge[2]\": {\"label\": \"x\"}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge[2]\": './Knob' has 2 Gauge, not an index 2", true},
        SetError{"IndexNotANumber", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob:Gauge[one]\": {\"label\": \"x\"}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge[one]\": a component index is written [0], [1], ...", true},
        SetError{"UnknownField", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4,\n\"colour\": \"#fff\"}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge\": unknown field 'colour'", true},
        SetError{"ValueDoesNotFit", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4,\n\"label\": 5}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge\": label: expected a string", true},
        SetError{"NumberOutOfRange", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob:Gauge[1]\": {\"count\": 3000000000}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge[1]\": count: 3000000000 does not fit int", true},
        SetError{"ListItemDoesNotFit", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4,\n\"numbers\": [1, \"two\"]}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge\": numbers: item 1: expected an integer", true},
        SetError{"ReadOnlyField", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4,\n\"reading\": 3}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge\": reading: is read-only", true},
        SetError{"ReferenceThatDoesNotResolve", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4,\n\"other\": \"./Missing\"}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge\": other: no object './Missing'", true},
        SetError{"EnabledNotABool", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4,\n\"enabled\": 0}}}",
                 "Broken.json:3: /P: set \"./Knob:Gauge\": \"enabled\" must be true or false", true},
        SetError{"PropertyValueDoesNotFit", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob\": {\"layer\": 40}}}",
                 "Broken.json:3: /P: set \"./Knob\": \"layer\" must be an integer 0..31", true},
        SetError{"NotAnObjectProperty", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob\": {\"label\": \"x\"}}}",
                 "Broken.json:3: /P: set \"./Knob\": 'label' is not an object property (active, name, tag, layer, "
                 "position, rotation, scale); a component's fields follow \":Class\"", true},
        SetError{"ValuesNotAnObject", "{\"name\": \"P\", \"template\": \"Panel\", \"set\": {\"./Knob:Gauge\": {\"count\": 4},\n\"./Knob\": false}}",
                 "Broken.json:3: /P: set \"./Knob\": the values must be an object of keys", true},
        SetError{"SetNotAnObject", "{\"name\": \"P\", \"template\": \"Panel\",\n\"set\": [{\"./Knob:Gauge\": {\"count\": 4}}]}",
                 "Broken.json:3: /P: \"set\" must be an object of paths", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateSet, ASetWithoutATemplateIsAnErrorAndTheObjectIsBuilt) {
    ASSERT_TRUE(loadScene("{\"objects\": [\n{\"name\": \"Lone\",\n\"set\": {\".\": {\"active\": false}}}]}", "Broken"));
    EXPECT_TRUE(logged("Broken.json:3: /Lone: \"set\" needs a \"template\" to write into"));
    ASSERT_NE(world.findObject("/Lone"), nullptr);
    // The block asked for active false, so an object that is still active shows that the block was
    // dropped.
    EXPECT_TRUE(world.findObject("/Lone")->activeSelf());
}

TEST_F(TemplateSet, ErrorsInsideATemplateFileNameThatFileAndTheInstanceAsTheTemplateBuildsIt) {
    // The bad value sits on the third line of the template's own text, so the message must count
    // lines in Rack.json and not in the scene that uses it.
    world.scenes().addTemplateFromText("Rack", "{\"object\": {\"name\": \"Rack\", \"children\": [\n"
                                               "{\"name\": \"Inner\", \"template\": \"Panel\", \"set\": {\n"
                                               "\"./Knob:Gauge\": {\"count\": \"many\"}}}]}}");
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Outer", "template": "Rack"}]})"));
    // The path begins at /Rack, the template's root, although the object ends up in the scene as
    // /Outer/Inner.
    EXPECT_TRUE(logged("Rack.json:3: /Rack/Inner: set \"./Knob:Gauge\": count: expected an integer"));
    EXPECT_EQ(gauge(world.findObject("/Outer/Inner"))->count, 1);
}

}  // namespace
}  // namespace fps::test
