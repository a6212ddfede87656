/*
 * Drives a world from parsed script lines and turns the outcome into an exit status. run() hands
 * each line to its handler, which calls back into this class to step frames, resolve targets or
 * report. Reports meet in shared state: expect() only counts, so the script goes on, while fail()
 * sets broken_, which run() reads after each line to stop.
 */
#include "app/script/ScenarioRunner.h"

#include <cmath>
#include <exception>
#include <ostream>

#include "app/ScenarioScript.h"
#include "app/script/ScenarioCommands.h"
#include "platform/World.h"

namespace fps {

ScenarioRunner::ScenarioRunner(World& world, std::ostream& out, double frameDt)
    : world_(world), out_(out), dt_(frameDt), resolver_(world, localRoots_) {
    addBuiltinRoots();
}

void ScenarioRunner::stepFrame() { world_.step(dt_); }

void ScenarioRunner::fail(const ScriptLine& line, const std::string& why) {
    out_ << "ERROR line " << line.number << ": " << why << "\n";
    broken_ = true;
}

void ScenarioRunner::expect(const ScriptLine& line, bool ok, const std::string& what) {
    if (ok) {
        ++passed_;
    } else {
        ++failed_;
        out_ << "FAIL line " << line.number << ": " << what << "\n";
    }
}

bool ScenarioRunner::resolve(const ScriptTarget& target, ScriptNode& out, std::string& why) const {
    return resolver_.resolve(target, out, why);
}

bool ScenarioRunner::stepUntil(const std::function<bool()>& done, double realSeconds) {
    // The world clamps a frame's real time; count frames too, so a clock that stands still cannot
    // keep a script running for ever.
    const double step = std::min(dt_, double(Time::kMaxRealDelta));
    // For 1 second at a step of 0.25 this is ceil(4) + 2 = 6, and the loop gives up after the
    // seventh step.
    const double maxFrames = std::ceil(realSeconds / step) + 2;
    const double start = world_.time().realtimeSinceStartup;
    // done() is asked before the limits, so a condition that already holds costs no frame and one
    // met by the last step still counts.
    for (double frames = 0; !done(); ++frames) {
        if (world_.time().realtimeSinceStartup - start > realSeconds || frames > maxFrames) return false;
        stepFrame();
    }
    return true;
}

void ScenarioRunner::mark() {
    logMark_ = world_.log().capturedTotal();
    audioMark_ = hooks.journalSize ? hooks.journalSize() : 0;
}

void ScenarioRunner::addRoot(ScriptRoot root) {
    // Nodes of kind Root point into this vector, so none may be kept across a call that grows it.
    for (auto& r : localRoots_)
        if (r.name == root.name) { r = std::move(root); return; }
    localRoots_.push_back(std::move(root));
}

int ScenarioRunner::run(const ScenarioScript& script, const std::function<void()>& bootDefault) {
    world_.log().enableCapture(true);
    // stepUntil() divides by the frame time, so a bad one is refused before anything boots.
    if (!(dt_ > 0) || !std::isfinite(dt_)) {
        out_ << "ERROR the frame time must be a positive number of seconds, not " << dt_ << "\n0 passed, 0 failed\n";
        return 2;
    }
    addRoot(audioRoot(hooks));
    const auto& lines = script.lines();
    if (lines.empty() || lines.front().command != "scene") bootDefault();
    for (const auto& line : lines) {
        try {
            line.handler->run(*this, line);
        } catch (const std::exception& e) {
            // Whatever a command ran into, the script ends here with its line, not with an abort.
            fail(line, std::string("'") + line.command + "' stopped: " + e.what());
        }
        if (broken_) break;
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    if (broken_) return 2;
    return failed_ > 0 ? 1 : 0;
}

}  // namespace fps
