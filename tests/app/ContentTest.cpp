// Walks every scene of the game's content: each loads without an error, every widget binding
// reaches a reflected operation that takes the argument it is given, lists that must be parallel
// have equal lengths, indexes into lists are in range, and every scene name the game loads is in
// the build list. The menu's own rules (one screen shown at load, the sliders' ranges) are here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBinding.h"
#include "foundation/ConsentScript.h"
#include "foundation/MMStats.h"
#include "kits/dailyrewards/DailyRewardsCalendar.h"
#include "menu/EnvSelectionScript.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MMHandler.h"
#include "menu/MMTutorialHandlerScript.h"
#include "menu/MMWeaponSelectionTutorialHandler.h"
#include "menu/ModeSelectionHandlerScript.h"
#include "menu/ProfileScreenHandler.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

std::string contentDir() { return GameRuntime::defaultContentDir(); }

/// The game's scenes: the build list. Demo yards beside them are loaded by hand with their own
/// setup (a mode, a script) and are not walked here.
std::vector<std::string> sceneFiles() {
    // Runs while gtest registers the scene tests, so a bad build file must not throw: with
    // exceptions off, the parser hands back a discarded value for a missing or broken file and the
    // result is an empty list. Comments in the JSON are skipped.
    std::ifstream in(contentDir() + "/scenes/build.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> names;
    nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false, true);
    // The object check comes first because indexing a discarded value would throw. On an object
    // without "scenes", the index inserts a null, which then fails the array check.
    if (doc.is_object() && doc["scenes"].is_array())
        for (const auto& n : doc["scenes"])
            if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

/// Reference lists that are sparse on purpose: indexed by an identity, not filled in order.
bool sparseByDesign(const std::string& cls, const std::string& field) {
    return cls == "WeaponInventory" && field == "weapons";  // slot k holds weapon k, when owned
}

/// One scene loaded into a fresh headless game after the boot scene, as every scene is reached in
/// play: the boot scene's survivors (the sound board, MMStats) are there for its bindings.
struct LoadedScene {
    // A scene counts as loaded when start() returns no value, the boot scene loads, and then the
    // named scene loads. Each step depends on the one before, so the constructor stops at the
    // first that fails.
    explicit LoadedScene(const std::string& name) : runtime(options()) {
        started = !runtime.start().has_value();
        // Capture begins before either load, so an error logged while the boot scene loads counts
        // against the scene under test too.
        runtime.world().log().enableCapture(true);
        if (!started) return;
        SceneManager& scenes = runtime.world().scenes();
        const std::string& boot = scenes.buildOrder().front();
        // The boot scene itself must not be loaded twice: when it is the one asked for, this load
        // is skipped and the last line of the constructor does it.
        if (name != boot && !scenes.loadSceneNow(boot)) return;
        // The team match is reached through the squad lobby, which leaves the run in squad mode.
        if (name == "MultiPlayer" && MMStats::Instance) MMStats::Instance->selectedMode = 1;
        // Comes after the mode is set, because the scene's objects can read MMStats while they are
        // being loaded.
        loaded = scenes.loadSceneNow(name);
    }
    // Static because it is called to initialise runtime, before the rest of the struct exists.
    static RuntimeOptions options() { return RuntimeOptions::headlessThrowaway(7); }
    World& world() { return runtime.world(); }
    std::vector<std::string> errors() { return world().log().capturedTexts(LogLevel::Error); }
    /// Every object of the open world, inactive ones included.
    std::vector<SceneObject*> objects() {
        // The walk is depth first, with a parent ahead of its children, starting from the world's
        // roots. The pointers belong to the world, so they must not be kept beyond this
        // LoadedScene or past another scene load.
        std::vector<SceneObject*> out;
        // A std::function rather than a plain lambda, because the walk has to call itself by name.
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            out.push_back(o);
            for (SceneObject* c : o->children()) walk(c);
        };
        for (SceneObject* r : world().roots()) walk(r);
        return out;
    }
    // Keeps the order of objects(), so front() on the result is the first match in tree order. A
    // scene without the component gives an empty vector.
    template <class T> std::vector<T*> all() {
        std::vector<T*> out;
        for (SceneObject* o : objects())
            for (T* c : o->getComponents<T>()) out.push_back(c);
        return out;
    }
    GameRuntime runtime;
    bool started = false;
    // Stays false when the start, the boot load or the scene's own load fails, so a test can
    // assert this flag alone.
    bool loaded = false;
};

// The parameter is a scene name. Each test builds its own LoadedScene from it, so nothing one test
// changes in a world reaches the next.
class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, LoadsWithoutErrors) {
    LoadedScene s(GetParam());
    ASSERT_TRUE(s.started);
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.errors().empty()) << ::testing::PrintToString(s.errors());
}

// ---------------------------------------------------------------- bindings

/// The kind of value a widget passes to a binding without an argument (none for a button).
std::optional<FieldKind> ownKind(const Component& widget) {
    // A component that is none of these three, a button for one, ends at nullopt; ownFits then
    // accepts it only for operations that take a component or an object.
    if (dynamic_cast<const Slider*>(&widget)) return FieldKind::Float;
    if (dynamic_cast<const InputField*>(&widget)) return FieldKind::String;
    if (dynamic_cast<const Dropdown*>(&widget)) return FieldKind::Int;
    return std::nullopt;
}

// Judges an argument written out in the binding. Int is strict, so a fractional value is refused
// there, while Float takes whatever isNumber accepts. Components, objects, lists and sprites fall
// to the default, as they cannot be spelled out as a literal.
bool kindFits(FieldKind wanted, const Value& v) {
    switch (wanted) {
        case FieldKind::Int: return v.is<std::int64_t>();
        case FieldKind::Float: return v.isNumber();
        case FieldKind::Bool: return v.is<bool>();
        case FieldKind::String: return v.is<std::string>();
        default: return false;
    }
}

// Judges a binding with no written argument, where the widget supplies the value. Int and Float
// stand in for one another, so a slider (Float) fits an Int operation and a dropdown (Int) fits a
// Float one, but a dropdown does not fit a String operation.
bool ownFits(std::optional<FieldKind> own, FieldKind wanted) {
    if (wanted == FieldKind::Component || wanted == FieldKind::Object) return true;  // the widget itself
    if (!own) return false;
    auto numeric = [](FieldKind k) { return k == FieldKind::Int || k == FieldKind::Float; };
    return *own == wanted || (numeric(*own) && numeric(wanted));
}

// One binding with what it resolved to. Both pointers refer to components of the loaded scene and
// are good only while that scene is open.
struct Binding {
    Component* widget;
    std::string list;
    UiBinding parsed;
    // Null until the path and the class have been resolved; the entries bindingsOf returns have it
    // set.
    Component* target = nullptr;
};

// Follows each binding through parsing, target object, component, operation and argument. The
// first step that fails adds one line to problems and drops the binding, so the result holds only
// bindings that passed them all. Callers after something else pass a vector they ignore, since the
// binding test already reports those lines.
std::vector<Binding> bindingsOf(LoadedScene& s, std::vector<std::string>& problems) {
    std::vector<Binding> out;
    for (SceneObject* o : s.objects())
        for (auto& c : o->components()) {
            // Goes through reflection instead of known widget types, so a new component whose
            // string list starts with "on" is checked without a change here.
            for (const FieldInfo& f : c->classInfo().fields) {
                // Binding lists are the widgets' "on…" string lists.
                if (f.name.rfind("on", 0) != 0 || f.type.kind != FieldKind::List || !f.type.element ||
                    f.type.element->kind != FieldKind::String)
                    continue;
                // Held in a named variable because specs is obtained from it and is read
                // throughout the loop below.
                Value held = f.get(*c);
                const ValueList* specs = held.list();
                if (!specs) continue;
                for (const Value& spec : *specs) {
                    Binding b{c.get(), f.name, {}, nullptr};
                    std::string why;
                    const std::string* text = spec.as<std::string>();
                    std::string where = c->describe() + "." + f.name + " '" + (text ? *text : "?") + "'";
                    // A list entry that is not a string is reported with "?" and an empty reason,
                    // since the parser is not called for it. For a string such as
                    // "/Menu:MMHandler.SetMusic", the parts used below are the path /Menu, the
                    // class MMHandler and the operation SetMusic.
                    if (!text || !UiBinding::parse(*text, b.parsed, why)) {
                        problems.push_back(where + ": " + why);
                        continue;
                    }
                    // Resolution is given the object that carries the widget, not the target's
                    // root.
                    SceneObject* targetObj = b.parsed.resolve(*o);
                    if (!targetObj) {
                        problems.push_back(where + ": no object " + b.parsed.targetPath);
                        continue;
                    }
                    b.target = targetObj->getComponent(b.parsed.componentClass);
                    if (!b.target) {
                        problems.push_back(where + ": " + targetObj->path() + " has no " + b.parsed.componentClass);
                        continue;
                    }
                    const OperationInfo* op = b.target->classInfo().operation(b.parsed.operation);
                    if (!op) {
                        problems.push_back(where + ": no operation " + b.parsed.operation);
                        continue;
                    }
                    // Three cases: an operation without a parameter must be given no argument; a
                    // written argument must match the parameter's kind; otherwise the widget's own
                    // value must. A slider bound to "/Menu:MMHandler.SetMusic" writes no argument,
                    // so its Float is compared with what SetMusic takes.
                    bool fits = !op->hasArg ? !b.parsed.argument
                                : b.parsed.argument ? kindFits(op->argType.kind, *b.parsed.argument)
                                                    : ownFits(ownKind(*c), op->argType.kind);
                    if (!fits) {
                        problems.push_back(where + ": the argument does not fit " + b.parsed.operation);
                        continue;
                    }
                    out.push_back(std::move(b));
                }
            }
        }
    return out;
}

TEST_P(EveryScene, EveryBindingReachesAnOperationThatTakesItsArgument) {
    LoadedScene s(GetParam());
    ASSERT_TRUE(s.loaded);
    // Problems are gathered first and checked once, so a single failure shows every bad binding in
    // the scene.
    std::vector<std::string> problems;
    bindingsOf(s, problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

/// The list on the target whose length bounds an operation's integer argument.
const std::map<std::string, std::string>& indexedOperations() {
    // Maps an operation's name to the reflected field holding its list. The class is not part of
    // the key, so two classes sharing an operation name must share the field name too. An
    // operation absent from this table is passed over, so a new one that takes an index needs an
    // entry to be checked.
    static const std::map<std::string, std::string> ops{
        {"OnEnvClickByID", "envHighter"}, {"BtnOnLevelClick", "btnLevels"},     {"BtnOnEnvClick", "envAmount"},
        {"OnModeSelectWithID", "modeIsSelected"}, {"OnBtnPlayerIconClick", "isSelectedPlayerIcon"},
        {"BtnOnLanguageFlagClick", "btnFlags"}};
    return ops;
}

TEST_P(EveryScene, IndexesThatButtonsPassAreInsideTheirLists) {
    LoadedScene s(GetParam());
    ASSERT_TRUE(s.loaded);
    std::vector<std::string> problems;
    std::vector<MMHandler*> hubs = s.all<MMHandler>();
    for (const Binding& b : bindingsOf(s, problems)) {
        // Only whole numbers written in the binding can be checked here; a value the widget
        // supplies is not known until it is used.
        if (!b.parsed.argument || !b.parsed.argument->is<std::int64_t>()) continue;
        std::int64_t i = *b.parsed.argument->as<std::int64_t>();
        size_t n = 0;
        // Handled apart from the table because its bound is the hub's flagsSprites, whichever
        // component the operation belongs to. In a scene with no hub there is nothing to measure
        // against.
        if (b.parsed.operation == "OnFlagClick") {
            if (hubs.empty()) continue;
            n = hubs.front()->flagsSprites.size();
        } else {
            auto it = indexedOperations().find(b.parsed.operation);
            if (it == indexedOperations().end()) continue;
            const FieldInfo* f = b.target->classInfo().field(it->second);
            // Fails when the table names a field the class does not reflect, for example after a
            // rename, instead of quietly dropping the check.
            ASSERT_NE(f, nullptr) << it->second;
            // The temporary Value lives until the end of this statement, long enough for its list
            // to be measured.
            n = f->get(*b.target).list()->size();
        }
        // With the menu's 20 level buttons, BtnOnLevelClick may pass 0 to 19, and 20 fails. The
        // sign is tested before the cast to an unsigned type.
        EXPECT_TRUE(i >= 0 && size_t(i) < n) << b.widget->describe() << " passes " << i << " to " << b.parsed.operation
                                             << " over a list of " << n;
    }
}

// ---------------------------------------------------------------- references and scene names

TEST_P(EveryScene, EveryConfiguredReferenceListPointsAtSomething) {
    LoadedScene s(GetParam());
    ASSERT_TRUE(s.loaded);
    for (SceneObject* o : s.objects())
        for (auto& c : o->components())
            for (const FieldInfo& f : c->classInfo().fields) {
                if (f.type.kind != FieldKind::List || !f.type.element) continue;
                FieldKind k = f.type.element->kind;
                // Only lists of objects, components or sprites can hold an empty reference; lists
                // of numbers or strings are skipped.
                if (k != FieldKind::Object && k != FieldKind::Component && k != FieldKind::Sprite) continue;
                if (sparseByDesign(c->classInfo().name, f.name)) continue;
                Value held = f.get(*c);
                const ValueList* l = held.list();
                // A value that holds no list ends the loop at once and passes. Otherwise each
                // empty slot is reported with its index.
                for (size_t i = 0; l && i < l->size(); ++i)
                    EXPECT_FALSE((*l)[i].isNull()) << c->describe() << "." << f.name << "[" << i << "] is empty";
            }
}

TEST_P(EveryScene, EverySceneItLoadsIsInTheBuildList) {
    LoadedScene s(GetParam());
    ASSERT_TRUE(s.loaded);
    SceneManager& scenes = s.world().scenes();
    // Names come from three sources: the environment scenes in MMStats, the hub's constants and
    // the arguments written in LoadLevel bindings. A set, so a name used by several is checked
    // once.
    std::set<std::string> loads;
    for (MMStats* st : s.all<MMStats>())
        for (const std::string& n : st->envSceneName) loads.insert(n);
    // These names are constants in code and not scene data, so they are added only where a hub
    // exists to load them.
    if (!s.all<MMHandler>().empty())
        for (const char* n : {MMHandler::kStoreScene, MMHandler::kTrainingScene, MMHandler::kFirstMissionScene,
                              MMHandler::kTeamMatchScene, "MM"})
            loads.insert(n);
    std::vector<std::string> problems;
    for (const Binding& b : bindingsOf(s, problems))
        if (b.parsed.operation == "LoadLevel" && b.parsed.argument && b.parsed.argument->is<std::string>())
            loads.insert(*b.parsed.argument->as<std::string>());
    // A negative index is how buildIndexOf answers for a name outside the list.
    for (const std::string& n : loads) EXPECT_GE(scenes.buildIndexOf(n), 0) << n << " is not in the build list";
    // This script keeps its target as a position in the build list. The cast turns a negative
    // position into a huge number, so it fails the same comparison as one past the end.
    for (ConsentScript* c : s.all<ConsentScript>())
        EXPECT_LT(size_t(c->nextSceneIndex), scenes.buildOrder().size()) << c->describe();
}

// The scene name doubles as the test name, and gtest accepts only letters, digits and underscores
// there, without duplicates. A scene with a space or a hyphen in its name would need a mapping
// here.
INSTANTIATE_TEST_SUITE_P(Content, EveryScene, ::testing::ValuesIn(sceneFiles()),
                         [](const auto& info) { return info.param; });

// Checks the files on disk against the order the running game holds, so a listed scene with no
// file is named directly instead of showing up as a failed load.
TEST(BuildList, EverySceneItNamesExists) {
    LoadedScene s("Boot");
    ASSERT_FALSE(s.world().scenes().buildOrder().empty());
    for (const std::string& n : s.world().scenes().buildOrder())
        EXPECT_TRUE(fs::exists(contentDir() + "/scenes/" + n + ".json")) << n;
}

// ---------------------------------------------------------------- the menu

class MenuScene : public ::testing::Test {
protected:
    MenuScene() : s("MM") {}
    // Two or more matches record a failure but still return the first, so the test goes on. With
    // none there is no reference to return, so it throws, which also stops tests whose menu did
    // not load.
    template <class T> T& one() {
        std::vector<T*> xs = s.all<T>();
        EXPECT_EQ(xs.size(), 1u);
        if (xs.empty()) throw std::runtime_error("the menu scene has no " + T::staticClass().name);
        return *xs.front();
    }
    LoadedScene s;
};

TEST_F(MenuScene, TheHubHasTenScreensWithExactlyOneShownAtLoad) {
    MMHandler& hub = one<MMHandler>();
    ASSERT_EQ(hub.screen.size(), size_t(MMHandler::kScreenCount));
    int shown = 0;
    // Counts each screen's own flag; an empty slot adds nothing. Together with the check on Home
    // below, a count of 1 means Home is the screen shown.
    for (auto& sc : hub.screen) shown += sc && sc->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(hub.screen[MMHandler::Home]->activeSelf());
    EXPECT_FALSE(hub.loadingScreen->activeSelf());
    EXPECT_FALSE(hub.arrow->activeSelf());
}

TEST_F(MenuScene, ParallelListsHaveEqualLengths) {
    MMHandler& hub = one<MMHandler>();
    // Two fields differ by one underscore: flagsSprites only has a minimum length, while
    // flagsSprites_ must match flagsName entry for entry.
    EXPECT_GE(hub.flagsSprites.size(), 12u);
    EXPECT_GE(hub.flagsName.size(), 2u);
    EXPECT_EQ(hub.flagsSprites_.size(), hub.flagsName.size());
    EXPECT_EQ(hub.btnFlags.size(), hub.flagsName.size());
    EXPECT_EQ(hub.selectedImage.size(), hub.flagsName.size());
    ProfileScreenHandler& profile = one<ProfileScreenHandler>();
    EXPECT_FALSE(profile.isSelectedPlayerIcon.empty());
    // Not an equality: the hub may hold more icons than the profile offers, but each position on
    // the profile must have an icon.
    EXPECT_LE(profile.isSelectedPlayerIcon.size(), hub.playerIcons.size());

    LevelSelectionHandler& l = one<LevelSelectionHandler>();
    for (size_t n : {l.btnLocks.size(), l.isSelectedLevels.size(), l.levelDesText.size()}) EXPECT_EQ(n, l.btnLevels.size());
    EXPECT_EQ(l.btnLevels.size(), 20u);
    for (size_t n : {l.envHighter.size(), l.EnvCheck.size(), l.envName.size(), l.envLocks.size(), l.envDescription.size(),
                     l.soloEnvStatusTag.size(), l.soloModeEnvTags.size()})
        EXPECT_EQ(n, l.btnEnv.size());
    EXPECT_EQ(l.btnEnv.size(), 7u);
    EXPECT_EQ(l.btnLevelSprites.size(), 2u);
    EXPECT_EQ(l.checksSprites.size(), 2u);
    // The lists count from 0 and the tags from 1: entry 0 is "Env_1" with "isEnv_1", and entry 6
    // is "Env_7" with "isEnv_7".
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(l.soloModeEnvTags[i], "Env_" + std::to_string(i + 1));
        EXPECT_EQ(l.soloEnvStatusTag[i], "isEnv_" + std::to_string(i + 1));
    }

    EnvSelectionScript& e = one<EnvSelectionScript>();
    EXPECT_EQ(e.envAmount.size(), 7u);
    EXPECT_EQ(e.isSelectedImg.size(), e.envAmount.size());
    EXPECT_EQ(e.btnBorder.size(), e.envAmount.size());
    // Two entries whatever the number of environments, unlike the per-environment lists around it.
    EXPECT_EQ(e.isSelectedOrNot.size(), 2u);
    for (int fee : e.envAmount) {
        EXPECT_GE(fee, 0);
        EXPECT_LE(fee, EnvSelectionScript::kMaxFee);
    }
    EXPECT_EQ(one<ModeSelectionHandlerScript>().modeIsSelected.size(), 3u);

    DailyRewardsCalendar& cal = one<DailyRewardsCalendar>();
    EXPECT_EQ(cal.amounts.size(), size_t(DailyRewardsCalendar::kDays));
    EXPECT_EQ(cal.sprites.size(), cal.amounts.size());
    for (size_t n : {cal.dayImages.size(), cal.claimedMarks.size(), cal.todayMarks.size()}) EXPECT_EQ(n, cal.amounts.size());

    MMStats& st = *s.all<MMStats>().front();
    // Ties a list on another component to the level screen, so adding an environment button also
    // means adding its scene name.
    EXPECT_EQ(st.envSceneName.size(), l.btnEnv.size());
}

TEST_F(MenuScene, SlidersHaveTheRangesTheSettingsNeed) {
    MMHandler& hub = one<MMHandler>();
    for (Slider* sl : {hub.musicSlider.get(), hub.sfxSlider.get()}) {
        ASSERT_TRUE(sl);
        EXPECT_FLOAT_EQ(sl->minValue(), 0.0f);
        EXPECT_FLOAT_EQ(sl->maxValue(), 1.0f);
    }
    // Compares the whole list, so a second binding on the slider fails as well as a wrong one.
    EXPECT_EQ(hub.musicSlider->onValueChanged.specs(), std::vector<std::string>{"/Menu:MMHandler.SetMusic"});
    EXPECT_EQ(hub.sfxSlider->onValueChanged.specs(), std::vector<std::string>{"/Menu:MMHandler.SetSound"});
    EXPECT_TRUE(hub.musicSlider->gameObject().path().find("/Screens/Settings/") != std::string::npos);
    EXPECT_FLOAT_EQ(hub.sensitivityHandler->minValue(), 0.5f);
    EXPECT_FLOAT_EQ(hub.sensitivityHandler->maxValue(), 10.0f);
}

TEST(MenuSceneFile, PutsTheSurvivorsAheadOfTheHub) {
    // Reads the file itself, since what matters is the order in which the objects are written.
    // Here the parser may throw: inside a test, a broken file should fail.
    std::ifstream in(contentDir() + "/scenes/MM.json");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, true, true);
    std::vector<std::string> order;
    // An object without a name adds an empty string, which keeps the positions of the others
    // right.
    for (const auto& o : doc["objects"]) order.push_back(o.value("name", ""));
    // A name that is not found fails by itself and yields the list's length, a position after
    // every real one.
    auto at = [&](const std::string& n) {
        auto it = std::find(order.begin(), order.end(), n);
        EXPECT_NE(it, order.end()) << n;
        return it - order.begin();
    };
    EXPECT_LT(at("GameplayStatistic"), at("SoundBoard")) << "seeding runs before the first reader";
    EXPECT_LT(at("SoundBoard"), at("MMStats")) << "MMStats finds the board as it comes to life";
    EXPECT_LT(at("MMStats"), at("Menu"));
    EXPECT_LT(at("MMTutorial"), at("Menu"));
}

// Scenario scripts and the autoplay bot start from these states and find these components where
// the menu's own names say they are.
// The file is built by the reader without running a hook, so these are the states it starts with,
// templates included; the boot scene's survivors are there for its bindings.
TEST(MenuSceneFile, StartsItsWidgetsAsScriptsExpect) {
    LoadedScene boot("Boot");
    ASSERT_TRUE(boot.loaded);
    std::string error;
    auto doc = readSceneDocument(contentDir() + "/scenes/MM.json", error);
    ASSERT_TRUE(doc) << error;
    std::vector<SceneObject*> roots = buildSceneDocument(boot.world(), *doc, nullptr);
    EXPECT_TRUE(boot.errors().empty()) << ::testing::PrintToString(boot.errors());
    // Searches the newly built roots, not the world, which also holds the boot scene's objects.
    // "/Menu" is the root itself; for "/Menu/Screens/Home" the first six characters are cut and
    // the root is asked for "Screens/Home". Null when nothing matches.
    auto objectAt = [&](const std::string& path) -> SceneObject* {
        for (SceneObject* r : roots)
            if (r->name() == "Menu") return path == "/Menu" ? r : r->find(path.substr(std::string("/Menu/").size()));
        return nullptr;
    };
    struct Start {
        const char* path;
        bool active;
    };
    for (const Start& c : {Start{"/Menu/Screens/Home/TeamHint", false}, Start{"/Menu/LoadingScreen", false},
                           Start{"/Menu/LevelLoading", false}, Start{"/Menu/Screens/Home/HomeMenu/StoreBtn", true},
                           Start{"/Menu/Screens/Home/HomeMenu/PlayBtn", true},
                           Start{"/Menu/Screens/Weapons/BackBtn", true}, Start{"/Menu/Screens/Home", true}}) {
        SceneObject* o = objectAt(c.path);
        ASSERT_TRUE(o) << c.path;
        // Compares the object's own flag, so an object expected active may still sit under a
        // hidden screen.
        EXPECT_EQ(o->activeSelf(), c.active) << c.path;
    }
    struct Placed {
        const char* path;
        const char* cls;
    };
    for (const Placed& c : {Placed{"/Menu/Screens/Weapons", "MMWeaponSelectionTutorialHandler"},
                            Placed{"/Menu/Screens/Profile", "ProfileScreenHandler"},
                            Placed{"/Menu/Screens/ModeSelection", "ModeSelectionHandlerScript"},
                            Placed{"/Menu/Screens/LevelSelection", "LevelSelectionHandler"},
                            Placed{"/Menu/Screens/TeamEnvironment", "EnvSelectionScript"},
                            Placed{"/Menu/DailyRewards", "IntegrationDailyRewards"},
                            Placed{"/Menu/DailyRewards", "DailyRewardsCalendar"}, Placed{"/Menu", "MMHandler"}}) {
        SceneObject* o = objectAt(c.path);
        ASSERT_TRUE(o) << c.path;
        EXPECT_TRUE(o->getComponent(c.cls)) << c.cls << " on " << c.path;
    }
}

TEST_F(MenuScene, TheTutorialHandlersPointAtTheButtonsScriptsUse) {
    MMHandler& hub = one<MMHandler>();
    auto& tutorial = one<MMTutorialHandlerScript>();
    auto& weapons = one<MMWeaponSelectionTutorialHandler>();
    EXPECT_EQ(tutorial.btnStore->path(), "/Menu/Screens/Home/HomeMenu/StoreBtn");
    EXPECT_EQ(tutorial.btnOrgBattle->path(), "/Menu/Screens/Home/HomeMenu/PlayBtn");
    // Compares addresses, so the handler must sit on the very object the hub lists as its weapons
    // screen, not on a child or a copy.
    EXPECT_EQ(&weapons.gameObject(), hub.screen[MMHandler::Weapons].get());
    EXPECT_EQ(weapons.btnBack->path(), "/Menu/Screens/Weapons/BackBtn");
    EXPECT_EQ(&one<ProfileScreenHandler>().gameObject(), hub.screen[MMHandler::Profile].get());
}

TEST(MenuSceneFile, IsTheOneTheGeneratorWrites) {
    std::string tool = contentDir() + "/../tools/make_menu_scene.py";
    if (!fs::exists(tool)) GTEST_SKIP() << "no generator beside this content";
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears what an earlier process with the same id left behind.
    fs::path dir = fs::temp_directory_path() / ("fps_mm_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    std::string cmd = "python3 '" + tool + "' --out '" + (dir / "MM.json").string() + "' --templates '" +
                      (dir / "templates").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // A file that cannot be opened reads as an empty string, so a missing counterpart shows up as
    // a difference.
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    // A plain comparison inside EXPECT_TRUE keeps a mismatch to the short message instead of
    // printing two whole scene files.
    EXPECT_TRUE(read(dir / "MM.json") == read(contentDir() + "/scenes/MM.json"))
        << "content/scenes/MM.json differs from what tools/make_menu_scene.py writes: run the tool";
    // The menu templates the tool writes, and no stale one it no longer writes.
    std::set<std::string> written;
    for (const auto& e : fs::recursive_directory_iterator(dir / "templates")) {
        if (!e.is_regular_file()) continue;
        // Relative to the templates folder, so the same string finds the counterpart in the
        // content folder and serves as the key for the reverse check below.
        std::string rel = fs::relative(e.path(), dir / "templates").string();
        written.insert(rel);
        EXPECT_TRUE(read(e.path()) == read(contentDir() + "/templates/" + rel))
            << "content/templates/" << rel << " differs from what tools/make_menu_scene.py writes: run the tool";
    }
    // Without this, a tool that wrote no templates would pass the loop above without comparing
    // anything.
    EXPECT_FALSE(written.empty());
    for (const auto& e : fs::recursive_directory_iterator(contentDir() + "/templates/menu")) {
        // Taken from templates and not templates/menu, so the path keeps its "menu/" prefix and
        // matches the keys in written.
        std::string rel = fs::relative(e.path(), contentDir() + "/templates").string();
        // Files in this folder without the tool's mark are left alone, so hand-made templates can
        // live beside the written ones.
        if (e.is_regular_file() && read(e.path()).find("Written by tools/make_menu_scene.py") != std::string::npos) {
            EXPECT_TRUE(written.count(rel)) << "content/templates/" << rel << " is no longer written by the tool";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fps::test
