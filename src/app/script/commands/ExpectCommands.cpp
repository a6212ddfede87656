// Commands that check or show state: expect, expect-store, the log expectations, expect-played, print.
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/script/ScenarioCommands.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptComparison.h"
#include "app/script/ScriptLiteral.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

namespace {

using Spec = ScriptArgSpec;
using Kind = ScriptArgKind;

// A root is a namespace of fields, not a value.
bool readOrFail(ScenarioRunner& r, const ScriptLine& line, Value& out) {
    ScriptNode n;
    std::string why;
    // On failure the reason from resolve becomes the command's failure text and out is left as it
    // was, so callers must stop when this returns false.
    if (!r.resolve(line.args[0].target, n, why)) { r.fail(line, why); return false; }
    if (n.kind == ScriptNode::Kind::Root) { r.fail(line, line.args[0].raw() + " is a root: name one of its fields"); return false; }
    out = n.read();
    return true;
}

// Reads the target, lets ScriptComparison decide, and reports the result with the value it found.
// A target that cannot be read ends in fail inside readOrFail, so the comparison is not reached.
void expect(ScenarioRunner& r, const ScriptLine& line) {
    Value got;
    if (!readOrFail(r, line, got)) return;
    std::string why;
    // The comparison may explain itself in why, and that text is appended to the message after the
    // value found.
    bool ok = ScriptComparison::holds(got, line.args[1].text(), line.args[2].value, why);
    r.expect(line, ok,
             line.args[0].raw() + " " + line.args[1].text() + " " + line.args[2].raw() + " (got " + got.describe() + ")" +
                 (why.empty() ? "" : ": " + why));
}

// Parses the wanted value into the argument itself, where expectStore later reads it, so this
// check has to run before that handler.
bool checkStoreExpectation(ScriptLine& line, std::string& why) {
    ScriptArg& v = line.args[1];
    // Only the bare word is the keyword. A quoted "absent" is an ordinary string to compare with,
    // and for the bare word v.value stays unfilled.
    if (!v.token.quoted && v.text() == "absent") return true;
    return ScriptLiteral::value(v.token, v.value, why);
}

void expectStore(ScenarioRunner& r, const ScriptLine& line) {
    const std::string& key = line.args[0].text();
    const ScriptArg& wantArg = line.args[1];
    std::optional<StoredEntry> found;
    // The loop does not stop at a match, so if a key came up twice the last entry would count.
    for (auto& e : r.world().store().entries())
        if (e.key == key) found = e;
    // This test must stay the same as the one in checkStoreExpectation, because the keyword leaves
    // wantArg.value without a parsed value.
    if (!wantArg.token.quoted && wantArg.text() == "absent") {
        r.expect(line, !found, key + " should be absent");
        return;
    }
    const Value& want = wantArg.value;
    Value got;
    if (found) {
        // A Float entry passes through float first, so it is compared at single precision.
        if (found->type == StoredType::Int) got = Value(found->intValue);
        else if (found->type == StoredType::Float) got = Value(double(float(found->floatValue)));
        else got = Value(found->stringValue);
    }
    // Two doubles match within 1e-4: wanting 0.5, a stored 0.50005 passes and 0.5002 does not.
    // Other types must be equal, and a key that was not found fails whatever was wanted.
    bool ok = found && (want.is<double>() && got.is<double>() ? std::abs(*want.as<double>() - *got.as<double>()) <= 1e-4
                                                              : got.equals(want));
    r.expect(line, ok, "store " + key + " == " + wantArg.raw() + " (got " + (found ? got.describe() : "absent") + ")");
}

void expectLog(ScenarioRunner& r, const ScriptLine& line) {
    const std::string& text = line.args[0].text();
    const Log& log = r.world().log();
    const auto& lines = log.captured();
    const bool exact = line.command == "expect-log";
    // The capture keeps the latest lines only; the mark counts every line, so it stays right.
    const size_t firstKept = log.capturedLetGo();
    // With the mark at 120 and the first kept line at 150, 30 lines are lost and the search starts
    // at index 0. With the mark at 170 nothing is lost and it starts at index 20.
    const size_t lost = r.logMark() < firstKept ? firstKept - r.logMark() : 0;
    bool seen = false;
    for (size_t k = std::max(r.logMark(), firstKept) - firstKept; k < lines.size() && !seen; ++k)
        seen = exact ? lines[k].text == text : lines[k].text.find(text) != std::string::npos;
    const std::string lostNote =
        lost ? fmt::format(" ({} lines since the mark are no longer kept: the log keeps the last {}; mark closer)", lost,
                           log.captureLimit())
             : "";
    // A lost line might have held the text, so expect-no-log fails when any are lost. The other
    // two need just one match, so for them the loss is only noted in the message.
    if (line.command == "expect-no-log")
        r.expect(line, !seen && !lost,
                 (seen ? "unexpected log line containing \"" : "cannot tell whether a log line contains \"") + text +
                     "\"" + (seen ? "" : lostNote));
    else r.expect(line, seen, "no log line " + std::string(exact ? "equal to" : "containing") + " \"" + text + "\"" + lostNote);
}

void expectPlayed(ScenarioRunner& r, const ScriptLine& line) {
    if (!r.hooks.playedCount) { r.fail(line, "no audio journal"); return; }
    const std::string& clip = line.args[0].text();
    const int count = r.hooks.playedCount(clip, r.audioMark());
    // With COUNT the number must match exactly. The count >= 0 test keeps a negative count, which
    // turns into a huge unsigned number, from matching.
    if (line.has(1))
        r.expect(line, std::uint64_t(count) == line.args[1].whole && count >= 0,
                 clip + " played " + std::to_string(count) + " times, expected " + line.args[1].raw());
    else
        r.expect(line, count > 0, clip + " was not played");
}

}  // namespace

void addExpectCommands(ScenarioCommands& table) {
    table.add({"expect", "expect TARGET OP VALUE",
               {Spec::of(Kind::Target), Spec::of(Kind::Comparison), Spec::of(Kind::Value)}, 0, {}, expect});
    table.add({"expect-store", "expect-store KEY VALUE|absent", {Spec::of(Kind::Word), Spec::of(Kind::Text)}, 0,
               checkStoreExpectation, expectStore});
    // One handler serves all three names and tells them apart by line.command, so a name changed
    // here must change in expectLog too.
    for (const char* name : {"expect-log", "expect-log-contains", "expect-no-log"})
        table.add({name, std::string(name) + " \"text\"", {Spec::of(Kind::Text)}, 0, {}, expectLog});
    // COUNT is the argument that may be left out, which expectPlayed finds out with has(1).
    table.add({"expect-played", "expect-played CLIP [COUNT]",
               {Spec::of(Kind::Word), Spec::count(ScriptLimits::kMaxFrames)}, 1, {}, expectPlayed});
    table.add({"print", "print TARGET", {Spec::of(Kind::Target)}, 0, {}, [](ScenarioRunner& r, const ScriptLine& line) {
                   Value v;
                   if (readOrFail(r, line, v)) r.out() << "= " << line.args[0].raw() << " " << v.describe() << "\n";
               }});
}

}  // namespace fps
