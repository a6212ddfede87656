// The name check itself: what it reads from code and content, what it reports and where, and how
// the list of names still to come excuses a name and goes stale.
#include <gtest/gtest.h>

#include "app/byname/ContentNames.h"
#include "app/byname/ExpectedNames.h"
#include "app/byname/NameAudit.h"
#include "app/byname/SourceScan.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps::test {
namespace {

/// A class with one operation of each argument shape the checks tell apart.
class NameProbe : public Component {
    FPS_COMPONENT(NameProbe)
public:
    // An int, so that the cases can write a string to it and expect "NameProbe.level holds int".
    int level = 0;
    void Ping() {}
    void Count(int n) { level = n; }
    void Rename(std::string) {}
    void Scale(float) {}
};
FPS_DEFINE_COMPONENT(NameProbe)
void NameProbe::reflect(ClassBuilder<NameProbe>& c) {
    // The strings given here are the names the checks resolve against. A method left out of this
    // chain would be reported as a missing operation even though the C++ class has it, so a new
    // probe method needs its own op line.
    c.field("level", &NameProbe::level)
        .op("Ping", &NameProbe::Ping)
        .op("Count", &NameProbe::Count)
        .op("Rename", &NameProbe::Rename)
        .op("Scale", &NameProbe::Scale);
}

// Joins report lines for a failure message, so that a wrong number of lines shows what they were.
std::string lineList(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// One row for both the code and the content suite: text is C++ source in the first and JSON in the
// second. The expected report is matched as a substring, so a row may give the whole line with its
// file and line number, or only the part it is about.
struct ReportCase {
    const char* name;
    const char* text;
    const char* report;  ///< a line of the report contains this; empty: no report at all
    // GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
    // failing case would be shown as the raw bytes of the struct.
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

// GoogleTest appends this to the test name, so names must be unique within a suite and made of
// letters and digits only.
std::string caseName(const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; }

// ---------------------------------------------------------------- code

/// An empty wanted text means a clean report; otherwise exactly one line, containing it.
void expectReport(const std::vector<std::string>& report, const std::string& wanted) {
    if (wanted.empty()) {
        EXPECT_TRUE(report.empty()) << lineList(report);
        return;
    }
    // An assertion, not an expectation: with an empty report the next line would read report[0]
    // out of range.
    ASSERT_EQ(report.size(), 1u) << lineList(report);
    EXPECT_NE(report[0].find(wanted), std::string::npos) << report[0];
}

// Takes a piece of source through the stages the whole-game check uses: the scan collects
// references, then the audit resolves them. The scan's own problems, such as a name that is not a
// literal or an unused forwarder, come before the audit's lines in the result.
std::vector<std::string> reportOfCode(const std::string& text, std::vector<Forwarder> forwarders = {}) {
    NameProbe::staticClass();
    SourceScan scan(std::move(forwarders));
    // The path is made up, but it matters: it is what the reports print before the line number,
    // and a forwarder has to name the same path to apply.
    scan.add("src/probe.cpp", text);
    scan.run();
    // With an empty list nothing is excused, so an unknown name always shows up in the report.
    ExpectedNames none;
    NameAudit audit(none, "expected.txt");
    std::vector<std::string> out = scan.problems();
    for (auto& l : audit.check(scan.references())) out.push_back(l);
    return out;
}

class CodeReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(CodeReport, SaysWhatAndWhere) { expectReport(reportOfCode(GetParam().text), GetParam().report); }

// Line numbers count from 1 within the text: in MisspeltLiveClass the call follows one newline,
// hence "src/probe.cpp:2". Where a call names no class, the class comes from its surroundings:
// invoke takes it from the enclosing member function, and callOperation from the getComponent or
// liveInstance lookup that filled the variable. A constant is followed to its literal, so kOp is
// judged by "Ping" or "Pnig". A message has no class at all and fails only if no component class
// has the operation.
INSTANTIATE_TEST_SUITE_P(
    Calls, CodeReport,
    ::testing::Values(
        ReportCase{"LiveCallsThatFit",
                   "void f(World& w) {\n  callOnLive(w, \"NameProbe\", \"Count\", Value(3));\n"
                   "  callOnLive(w, \"NameProbe\", \"Scale\", Value(d / 2.0f));\n  callOnLive(w, \"NameProbe\", \"Ping\");\n}\n",
                   ""},
        ReportCase{"MisspeltLiveClass", "void f(World& w) {\n  callOnLive(w, \"NameProbz\", \"Ping\");\n}\n",
                   "src/probe.cpp:2: callOnLive(w, \"NameProbz\", \"Ping\"): no component class 'NameProbz'"},
        ReportCase{"MissingOperation", "void f(World& w) { callOnLive(w, \"NameProbe\", \"Pong\"); }",
                   "NameProbe has no operation 'Pong'"},
        ReportCase{"ArgumentOfTheWrongKind", "void f(World& w) { callOnLive(w, \"NameProbe\", \"Count\", Value(\"x\")); }",
                   "NameProbe.Count takes int"},
        ReportCase{"NoArgumentForAnOperationThatTakesOne", "void f(World& w) { callOnLive(w, \"NameProbe\", \"Rename\"); }",
                   "is given none"},
        ReportCase{"DelayedCallOfTheEnclosingClass", "void NameProbe::Ping() {\n}\nvoid NameProbe::Count(int) {\n  invoke(\"Pnig\", 1.0);\n}\n",
                   "src/probe.cpp:4: invoke(\"Pnig\", 1.0): NameProbe has no operation 'Pnig'"},
        ReportCase{"DelayedCallOfAnOperationWithAnArgument", "void NameProbe::Ping() { invokeRepeating(\"Count\", 1.0, 2.0); }",
                   "NameProbe.Count takes an argument"},
        ReportCase{"NameThatIsNotALiteral", "void NameProbe::Ping() { invoke(name, 1.0); }", "the name 'name' is not a string literal"},
        ReportCase{"ConstantOfAGoodName", "constexpr const char* kOp = \"Ping\";\nvoid NameProbe::Count(int) { invoke(kOp, 0.5); }", ""},
        ReportCase{"ConstantOfABadName", "constexpr const char* kOp = \"Pnig\";\nvoid NameProbe::Count(int) { invoke(kOp, 0.5); }",
                   "NameProbe has no operation 'Pnig'"},
        ReportCase{"CommentsDeclarationsAndRawStringsAreNoCalls",
                   "// invoke(\"Nope\", 1.0);\n/* callOnLive(w, \"Nope\", \"Nope\"); */\n"
                   "void invoke(const std::string& operation, double delay);\n"
                   "const char* sample = R\"(sendMessage(o, \"Nope\"))\";\nvoid f() { onClick.invoke(); cancelInvoke(); }\n",
                   ""},
        ReportCase{"MessageThatNoClassTakes", "void f(World& w, SceneObject& o) { w.sendMessage(o, \"Zzz\", Value(1)); }",
                   "no component class has an operation 'Zzz'"},
        ReportCase{"ComponentFoundByNameThenCalled",
                   "void f(World& w, SceneObject& o) {\n  if (Component* c = o.getComponent(\"NameProbe\"))\n"
                   "    w.callOperation(*c, \"Pong\");\n}\n",
                   "src/probe.cpp:3: callOperation(*c, \"Pong\"): NameProbe has no operation 'Pong'"},
        ReportCase{"OverrideOfAMissingField", "void f(World& w) { t->sceneOverrides().set(w, \"NameProbe\", \"levl\", Value(2)); }",
                   "NameProbe has no field 'levl'"},
        ReportCase{"FieldWrittenWithTheWrongKind",
                   "void f(World& w) {\n  Component* c = liveInstance(w, \"NameProbe\");\n  writeField(*c, \"level\", Value(\"x\"));\n}\n",
                   "NameProbe.level holds int"}),
    caseName);

// A forwarder entry gives the file, the called function, the argument as written there and a
// reason. Here op is a parameter, not a literal, so the call would be reported without the entry.
// The reverse is checked as well: an entry that matches no call is itself a problem, which keeps
// the list from outliving the code.
TEST(CodeScan, ForwarderPassesItsCallAndAnUnusedOneIsReported) {
    const std::string text = "void f(World& w, Component& c, const std::string& op) { w.callOperation(c, op); }";
    EXPECT_TRUE(reportOfCode(text, {{"src/probe.cpp", "callOperation", "op", "passes it on"}}).empty());
    const std::vector<std::string> stale = reportOfCode("void f() {}", {{"src/probe.cpp", "callOperation", "op", "gone"}});
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_NE(stale[0].find("no such call is left"), std::string::npos) << stale[0];
}

// ---------------------------------------------------------------- content

std::vector<std::string> reportOfContent(const std::string& json) {
    NameProbe::staticClass();
    ContentNames content;
    // As with the code scan, this path is only a label for the report; the JSON comes from the
    // case and no file is opened.
    content.add("content/scenes/Probe.json", json);
    ExpectedNames none;
    NameAudit audit(none, "expected.txt");
    std::vector<std::string> out = content.problems();
    for (auto& l : audit.check(content.references())) out.push_back(l);
    // A separate check from the one above: it asks whether the widget can supply the value its
    // operation needs when the binding writes none.
    for (auto& l : audit.checkWidgets(content.widgetBindings())) out.push_back(l);
    return out;
}

class ContentReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ContentReport, SaysWhatAndWhere) { expectReport(reportOfContent(GetParam().text), GetParam().report); }

// The scene, template and animation shapes go through the same reader. A Slider may be bound to
// Scale without an argument because it passes its own value, while a Button bound to Rename is
// reported, having no value to pass. "Count(2)" carries its argument in the binding and so fits a
// Button. An animation event names no class, so its operation is looked up among all component
// classes.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentReport,
    ::testing::Values(
        ReportCase{"BindingsThatFit",
                   "// a comment\n{\"objects\": [{\"name\": \"B\", \"components\": [\n"
                   "  {\"class\": \"Button\", \"onClick\": [\"/P:NameProbe.Ping\", \"/P:NameProbe.Count(2)\"]},\n"
                   "  {\"class\": \"Slider\", \"onValueChanged\": [\"/P:NameProbe.Scale\"]}]}]}",
                   ""},
        ReportCase{"MisspeltBindingClass",
                   "{\"objects\": [{\"name\": \"B\", \"components\": [\n  {\"class\": \"Button\",\n"
                   "   \"onClick\": [\"/P:NameProbz.Ping\"]}]}]}",
                   "content/scenes/Probe.json:3: binding \"/P:NameProbz.Ping\" (Button.onClick): no component class 'NameProbz'"},
        ReportCase{"BindingArgumentOfTheWrongKind",
                   "{\"objects\": [{\"components\": [{\"class\": \"Button\", \"onClick\": [\"/P:NameProbe.Count(\\\"x\\\")\"]}]}]}",
                   "NameProbe.Count takes int"},
        ReportCase{"ButtonBoundToAnOperationThatWantsAValue",
                   "{\"objects\": [{\"components\": [{\"class\": \"Button\", \"onClick\": [\"/P:NameProbe.Rename\"]}]}]}",
                   "Button.onClick passes its own value"},
        ReportCase{"BindingThatDoesNotRead",
                   "{\"objects\": [{\"components\": [{\"class\": \"Button\", \"onClick\": [\"NameProbe\"]}]}]}", "does not read"},
        ReportCase{"UnknownKey", "{\"object\": {\"components\": [{\"class\": \"NameProbe\",\n \"levl\": 3}]}}",
                   "content/scenes/Probe.json:2: key \"levl\" of NameProbe: NameProbe has no field 'levl'"},
        ReportCase{"AnimationEventThatNoClassTakes",
                   "{\"clips\": {\"a\": {\"length\": 1, \"events\": [{\"time\": 0.5, \"operation\": \"Pnig\"}]}}}",
                   "animation event \"Pnig\": no component class has an operation 'Pnig'"},
        ReportCase{"AnimationEventWithTheWrongArgument",
                   "{\"clips\": {\"a\": {\"events\": [{\"time\": 0.5, \"operation\": \"Count\", \"argument\": \"x\"}]}}}",
                   "Count takes int"},
        ReportCase{"InvalidJson", "{\"objects\": [\n}", "content/scenes/Probe.json:2: invalid JSON"}),
    caseName);

// ---------------------------------------------------------------- the list of names still to come

struct ListCase {
    const char* name;
    // The text of a list file: a name and its subsystem on a line, with # starting a comment.
    const char* list;
    std::vector<std::string> wanted;  ///< each is in some line of the report, in this order; empty: none
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class ExpectedList : public ::testing::TestWithParam<ListCase> {};

// The code calls Later.Arrive, a class no library brings yet, and NameProbe.Ping, which resolves.
TEST_P(ExpectedList, ExcusesOnlyWhatItListsAndOnlyWhileItIsMissing) {
    NameProbe::staticClass();
    SourceScan scan({});
    scan.add("src/probe.cpp", "void f(World& w) {\n  callOnLive(w, \"Later\", \"Arrive\");\n  callOnLive(w, \"NameProbe\", \"Ping\");\n}\n");
    scan.run();
    ExpectedNames expected;
    expected.read("expected.txt", GetParam().list);
    NameAudit audit(expected, "expected.txt");
    // The order of these three steps is the order wanted is written in: faults of the list itself,
    // then unresolved names, then stale entries. The stale entries must come last, because the
    // audit learns which names are in use from check.
    std::vector<std::string> report = expected.problems();
    for (auto& l : audit.check(scan.references())) report.push_back(l);
    for (auto& l : audit.staleEntries()) report.push_back(l);
    // Stops the test when the counts differ, since the loop below indexes wanted by the report's
    // position.
    ASSERT_EQ(report.size(), GetParam().wanted.size()) << lineList(report);
    for (size_t i = 0; i < report.size(); ++i)
        EXPECT_NE(report[i].find(GetParam().wanted[i]), std::string::npos) << report[i];
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExpectedList,
    ::testing::Values(
        ListCase{"ClassAndOperationListed", "# still to come\nLater teammatch\nLater.Arrive teammatch\n", {}},
        ListCase{"NothingListed", "", {"src/probe.cpp:2: callOnLive(w, \"Later\", \"Arrive\"): no component class 'Later'"}},
        ListCase{"OperationNotListed", "Later teammatch\n", {"(Later is listed in expected.txt, Later.Arrive is not)"}},
        ListCase{"ListedNameResolvesNow", "Later teammatch\nLater.Arrive teammatch\nNameProbe.Ping props\n",
                 {"expected.txt:3: NameProbe.Ping resolves now"}},
        ListCase{"ListedNameNamedNowhere", "Later teammatch\nLater.Arrive teammatch\nGone.Away ads\n",
                 {"expected.txt:3: Gone.Away is named nowhere any more"}},
        ListCase{"MalformedLines", "Later teammatch\nLater.Arrive teamatch\nLater.Arrive\nLater ads\n",
                 {"expected.txt:2: 'teamatch' is not a subsystem", "expected.txt:3: write the name and the subsystem",
                  "expected.txt:4: Later is listed twice", "no component class 'Later'"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
