// Every name that content or code gives the registry resolves in the full game, with an argument
// the operation takes: widget bindings, component classes and keys, animation events, delayed
// calls, messages, live-instance calls, field and override writes, lookups by class name, and the
// stand-ins that mission tests put in for later subsystems. Names that a later subsystem brings are
// listed in data/expected_names.txt; the list only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "app/byname/ContentNames.h"
#include "app/byname/ExpectedNames.h"
#include "app/byname/NameAudit.h"
#include "app/byname/SourceScan.h"
#include "platform/Reflection.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

// Taken from the game's default content folder, which is expected to lie directly under the
// repository root; src and tests are looked up beside it.
fs::path repoRoot() { return fs::path(GameRuntime::defaultContentDir()).parent_path(); }

// A file that cannot be opened gives an empty string, not an error, so callers have to notice
// missing input themselves. Binary mode keeps the bytes as they are on disk.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Relative to the root and with forward slashes on every platform. The forwarder entries are
// written in this form, and reports print it.
std::string repoPath(const fs::path& p) { return fs::relative(p, repoRoot()).generic_string(); }

// Searches subfolders too. Extensions are compared exactly and include the dot, as in ".json". A
// folder that does not exist gives an empty result, so an absent optional folder needs no special
// case.
std::vector<fs::path> filesUnder(const fs::path& dir, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        for (const char* ext : extensions)
            if (e.path().extension() == ext) out.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of the reports the same
    // from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string indentedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

/// Calls that pass on a name from content or a script (checked where it is written), and calls
/// that share a by-name function's name without being one.
std::vector<Forwarder> forwarders() {
    const char* content = "passes on a name that content wrote";
    const char* script = "passes on a name from a scenario script, which fails on its own at an unknown name";
    const char* widget = "a widget's binding list, not a delayed call";
    // An entry holds the path, the called function, the argument exactly as the source spells it,
    // and the reason. Because the argument is matched by its text, renaming a variable in one of
    // these files means changing its entry too: the old entry would be reported as unused and the
    // call as having no literal name.
    return {
        {"src/platform/DelayedCallQueue.cpp", "callOperation", "operation", "runs a delayed call made by name"},
        {"src/platform/World.cpp", "callOperation", "operation", "delivers a message"},
        {"src/platform/World.cpp", "sendMessage", "operation", "sends a message upwards"},
        {"src/platform/LiveInstance.cpp", "liveInstance", "className", "the live-instance call itself"},
        {"src/platform/LiveInstance.cpp", "find", "className", "the live-instance lookup itself"},
        {"src/platform/LiveInstance.cpp", "callOperation", "operation", "the live-instance call itself"},
        {"src/platform/SceneFile.cpp", "find", "toString(*cls)", content},
        {"src/platform/SceneFile.cpp", "getComponent", "std::string(cls)", content},
        {"src/platform/SceneFile.cpp", "writeField", "*component", "the reader's own field writer, for a \"set\" entry"},
        {"src/platform/SceneFile.cpp", "writeField", "*pc.component", "the reader's own field writer, for a component's keys"},
        {"src/platform/TemplateOverrides.cpp", "getComponent", "className", "applies overrides set by name"},
        {"src/engine/animation/AnimationEvents.cpp", "sendMessage", "event.operation", content},
        {"src/engine/ui/UiBindingList.cpp", "find", "b.componentClass", content},
        {"src/engine/ui/UiBinding.cpp", "getComponent", "componentClass", content},
        {"src/engine/ui/UiBinding.cpp", "callOperation", "operation", content},
        {"src/engine/ui/UiBindingList.cpp", "invoke", "widget", widget},
        {"src/engine/ui/Button.cpp", "invoke", "*this", widget},
        {"src/engine/ui/Dropdown.cpp", "invoke", "*this", widget},
        {"src/engine/ui/InputField.cpp", "invoke", "*this", widget},
        {"src/engine/ui/Slider.cpp", "invoke", "*this", widget},
        {"src/app/script/TargetResolver.cpp", "find", "t.name", script},
        {"src/app/script/TargetResolver.cpp", "getComponent", "cls", script},
        {"src/app/script/commands/ActionCommands.cpp", "callOperation", "op", script},
        {"src/app/script/commands/ActionCommands.cpp", "sendMessage", "op", script},
    };
}

/// The stand-ins of tests/mission for later subsystems: each names a class and its operations.
std::vector<NameReference> stubReferences(const fs::path& header) {
    const std::string text = readText(header);
    auto lineAt = [&](size_t at) { return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n')); };
    std::map<std::string, std::string> classOf;  // stand-in's C++ class -> the name it stands in for
    std::vector<NameReference> out;
    // The first pattern reads add<StubFoo>("Foo") as C++ class and registered name, the second
    // reads .op("Bar", &StubFoo:: as operation and C++ class. The re delimiter is needed because
    // the patterns contain a parenthesis followed by a quote, which would end a plain raw string.
    static const std::regex added(R"re(add<(\w+)>\("(\w+)"\))re"), op(R"re(\.op\("(\w+)",\s*&(\w+)::)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), added); it != std::sregex_iterator(); ++it) {
        classOf[(*it)[1]] = (*it)[2];
        out.push_back(NameReference{NameReference::Class, (*it)[2], "", ArgumentUse::any(),
                                    fmt::format("{}:{}", repoPath(header), lineAt(size_t(it->position(0)))),
                                    "stand-in for " + (*it)[2].str()});
    }
    // A second pass, once classOf is complete, so an operation is matched to its class even if the
    // header writes the op before the add.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), op); it != std::sregex_iterator(); ++it) {
        auto cls = classOf.find((*it)[2]);
        // Without an add there is no registered name to check the operation under.
        if (cls == classOf.end()) continue;
        out.push_back(NameReference{NameReference::Operation, cls->second, (*it)[1], ArgumentUse::any(),
                                    fmt::format("{}:{}", repoPath(header), lineAt(size_t(it->position(0)))),
                                    "stand-in " + cls->second + "." + (*it)[1].str()});
    }
    return out;
}

/// Everything the game's content and code name, read once.
struct GameNames {
    // The constructor reads everything, and the tests only look at the results. Problems are
    // stored, not asserted, so that a test can report them all in one message.
    ContentNames content;
    std::vector<std::string> contentFiles;
    std::vector<std::string> buildListProblems;
    // The forwarders have to be known before any source is added, so they are passed in on
    // construction.
    SourceScan code{forwarders()};
    // Counted so that a test can tell "no bad names" from "no sources found".
    size_t sourceFiles = 0;
    std::vector<NameReference> stubs;
    ExpectedNames expected;
    std::string expectedFile;

    GameNames() {
        const fs::path root = repoRoot(), contentDir = root / "content";
        // The build list's scenes, then every other scene file beside them, templates, animation.
        const fs::path scenes = contentDir / "scenes";
        // The last two arguments turn exceptions off and allow comments. Text that does not parse,
        // including the empty text of a missing file, gives a discarded value, which is not an
        // object and so is reported as having no scene list.
        const nlohmann::json build = nlohmann::json::parse(readText(scenes / "build.json"), nullptr, false, true);
        if (!build.is_object() || !build["scenes"].is_array()) buildListProblems.push_back("content/scenes/build.json: no scene list");
        else
            for (const auto& n : build["scenes"])
                if (!n.is_string() || !fs::exists(scenes / (n.get<std::string>() + ".json")))
                    buildListProblems.push_back("content/scenes/build.json: no scene file for " + n.dump());
        std::vector<fs::path> files = filesUnder(scenes, {".json"});
        // The build list sits among the scenes but is not one; it was checked above in its own
        // way.
        std::erase(files, scenes / "build.json");
        for (const char* dir : {"templates", "animation"})
            for (const fs::path& p : filesUnder(contentDir / dir, {".json"})) files.push_back(p);
        for (const fs::path& p : files) {
            contentFiles.push_back(repoPath(p));
            content.add(repoPath(p), readText(p));
        }
        for (const fs::path& p : filesUnder(root / "src", {".cpp", ".h"})) {
            code.add(repoPath(p), readText(p));
            ++sourceFiles;
        }
        // Runs once, after the last file has been added; references and problems are read from the
        // scan only after this.
        code.run();
        // Stand-ins for classes of later subsystems, while there are any.
        if (const fs::path header = root / "tests/mission/LaterSubsystemStubs.h"; fs::exists(header))
            stubs = stubReferences(header);
        const fs::path list = root / "tests/app/data/expected_names.txt";
        expectedFile = repoPath(list);
        expected.read(expectedFile, readText(list));
    }
};

// Built on first use and then shared, so the files are read once however many of the tests run in
// the process. Tests must not change it.
GameNames& gameNames() {
    static GameNames names;
    return names;
}

TEST(ByName, EveryNameInContentResolves) {
    GameNames& g = gameNames();
    // Without these two checks a wrong root would leave nothing to audit, and the test would pass
    // with an empty list of failures.
    ASSERT_FALSE(g.contentFiles.empty()) << "no content under " << repoRoot();
    ASSERT_FALSE(g.content.references().empty());
    // Every test makes its own audit, because an audit remembers the names it has checked.
    NameAudit audit(g.expected, g.expectedFile);
    std::vector<std::string> failures = g.buildListProblems;
    for (const auto& p : g.content.problems()) failures.push_back(p);
    for (const auto& l : audit.check(g.content.references())) failures.push_back(l);
    for (const auto& l : audit.checkWidgets(g.content.widgetBindings())) failures.push_back(l);
    EXPECT_TRUE(failures.empty()) << failures.size() << " names in content do not resolve:\n" << indentedLines(failures);
}

TEST(ByName, EveryNameInCodeResolves) {
    GameNames& g = gameNames();
    ASSERT_GT(g.sourceFiles, 0u) << "no sources under " << repoRoot() / "src";
    ASSERT_GT(g.code.callsSeen(), 0u);
    NameAudit audit(g.expected, g.expectedFile);
    // These are the scan's own findings, such as a name that is not a literal or a forwarder whose
    // call is gone.
    std::vector<std::string> failures = g.code.problems();
    for (const auto& l : audit.check(g.code.references())) failures.push_back(l);
    for (const auto& l : audit.check(g.stubs)) failures.push_back(l);
    EXPECT_TRUE(failures.empty()) << failures.size() << " names in code do not resolve:\n" << indentedLines(failures);
}

TEST(ByName, ListedNamesAreStillMissingAndStillNamed) {
    GameNames& g = gameNames();
    NameAudit audit(g.expected, g.expectedFile);
    // The returned lines are dropped on purpose, as the tests above report them. The calls are
    // made so that the audit sees which names are in use: leave one source out, and a listed name
    // that occurs only there would be reported as named nowhere.
    audit.check(g.content.references());
    audit.check(g.code.references());
    audit.check(g.stubs);
    std::vector<std::string> failures = g.expected.problems();
    for (const auto& l : audit.staleEntries()) failures.push_back(l);
    EXPECT_TRUE(failures.empty()) << indentedLines(failures);
}

}  // namespace
}  // namespace fps::test
