// Commands that move the game on: scene, frames, the waits, seed, mark, screenshot.
#include <string>

#include "app/script/ScenarioCommands.h"
#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptComparison.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

namespace {

using Spec = ScriptArgSpec;
using Kind = ScriptArgKind;

// Scenes are files named after the scene; a name that cannot be one file in the scenes folder (too
// long for the file system, or a path) names no scene, and asking the file system would only fail.
bool canBeSceneName(const std::string& name) {
    // That leaves 250 bytes for the name itself: 250 is accepted, 251 is refused.
    constexpr size_t kMaxFileName = 255 - 5;  // room for ".json"
    // Both slash kinds are refused on every platform, so a script behaves the same wherever it
    // runs.
    return !name.empty() && name.size() <= kMaxFileName && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// A refused name never reaches the scene manager, and its message ends in "no such scene". A name
// the manager fails to load gets the shorter message. The name is made printable in both.
void scene(ScenarioRunner& r, const ScriptLine& line) {
    const std::string& name = line.args[0].text();
    if (!canBeSceneName(name)) {
        r.fail(line, "cannot load scene '" + ScriptTokenizer::printable(name) + "': no such scene");
        return;
    }
    if (!r.world().scenes().loadSceneNow(name)) r.fail(line, "cannot load scene '" + ScriptTokenizer::printable(name) + "'");
}

// Steps whole frames whatever their length; 0 steps none.
void frames(ScenarioRunner& r, const ScriptLine& line) {
    for (std::uint64_t k = 0; k < line.args[0].whole; ++k) r.stepFrame();
}

void realWait(ScenarioRunner& r, const ScriptLine& line) {
    const double s = line.args[0].number();
    Time& t = r.world().time();
    // The goal is fixed before the first step, so the wait counts from the moment the command
    // starts.
    const double target = t.realtimeSinceStartup + s;
    // The 1e-9 slack absorbs rounding. Ten steps of 0.1 from zero add up to 0.9999999999999999,
    // which would otherwise cost wait 1 an extra frame. The limit is one second beyond the wait.
    if (!r.stepUntil([&] { return t.realtimeSinceStartup + 1e-9 >= target; }, s + 1.0))
        r.fail(line, "real time does not advance (frame time " + formatNumber(r.frameTime()) + " s)");
}

// Same scheme as realWait, but measured on t.time. Running out of time is reported as an unmet
// expectation rather than through r.fail.
void scaledWait(ScenarioRunner& r, const ScriptLine& line) {
    const double s = line.args[0].number();
    Time& t = r.world().time();
    const double target = t.time + s;
    // A stopped or crawling clock fails the wait instead of holding the script for ever.
    const double realLimit = s + 3600.0;
    // For wait-scaled 5 the limit is 3605 s of real time.
    if (!r.stepUntil([&] { return t.time + 1e-9 >= target; }, realLimit))
        r.expect(line, false,
                 "scaled time did not advance " + line.args[0].raw() + " s within " + formatNumber(realLimit) + " s of real time");
}

// Steps frames until the comparison holds or the limit passes, then reports either outcome through
// r.expect.
void waitUntil(ScenarioRunner& r, const ScriptLine& line) {
    const ScriptArg& target = line.args[0];
    const std::string& op = line.args[1].text();
    const Value& want = line.args[2].value;
    // Without the fourth argument the default limit applies, and the timeout message names
    // whichever was used.
    const double limit = line.has(3) ? line.args[3].number() : ScriptLimits::kDefaultWaitUntil;
    std::string lastWhy;
    bool ok = r.stepUntil(
        [&] {
            // The target is resolved afresh on each check, so one that does not exist yet counts
            // as not yet true instead of failing the script. An object may therefore appear, or be
            // replaced, during the wait.
            ScriptNode n;
            std::string why;
            if (!r.resolve(target.target, n, why)) { lastWhy = why; return false; }
            // Dropping the old reason keeps a resolve error from an earlier frame out of the
            // timeout message. Only the last check's reason is shown.
            lastWhy.clear();
            return ScriptComparison::holds(n.read(), op, want, lastWhy);
        },
        limit);
    r.expect(line, ok,
             "wait-until " + target.raw() + " " + op + " " + line.args[2].raw() + " timed out after " + formatNumber(limit) +
                 " s" + (lastWhy.empty() ? "" : " (" + lastWhy + ")"));
}

}  // namespace

void addStepCommands(ScenarioCommands& table) {
    table.add({"scene", "scene NAME", {Spec::of(Kind::Word)}, 0, {}, scene});
    table.add({"frames", "frames N", {Spec::count(ScriptLimits::kMaxFrames)}, 0, {}, frames});
    table.add({"wait", "wait S", {Spec::seconds()}, 0, {}, realWait});
    table.add({"wait-scaled", "wait-scaled S", {Spec::seconds()}, 0, {}, scaledWait});
    // The single optional argument is the time limit, which must stay last.
    table.add({"wait-until", "wait-until TARGET OP VALUE [S]",
               {Spec::of(Kind::Target), Spec::of(Kind::Comparison), Spec::of(Kind::Value), Spec::seconds()}, 1, {},
               waitUntil});
    table.add({"mark", "mark", {}, 0, {}, [](ScenarioRunner& r, const ScriptLine&) { r.mark(); }});
    // The seed is taken as an unsigned whole number and goes to the world's shared generator.
    table.add({"seed", "seed N", {Spec::of(Kind::Seed)}, 0, {},
               [](ScenarioRunner& r, const ScriptLine& line) { r.world().random().reseed(line.args[0].whole); }});
    table.add({"screenshot", "screenshot PATH", {Spec::of(Kind::Word)}, 0, {},
               [](ScenarioRunner& r, const ScriptLine& line) {
                   // A missing hook means this run cannot take screenshots at all and goes to
                   // r.fail. A hook that is present but returns false becomes an unmet expectation
                   // with its own reason.
                   if (!r.hooks.screenshot) {
                       r.fail(line, "screenshots need a display or an offscreen GL context");
                       return;
                   }
                   std::string why;
                   if (!r.hooks.screenshot(line.args[0].text(), why)) r.expect(line, false, "screenshot: " + why);
               }});
}

}  // namespace fps
