#pragma once
// Runs a parsed scenario script against a world: each line goes to its command's handler, which
// steps frames, acts on the game or checks an expectation through this class.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptLine.h"
#include "app/script/TargetResolver.h"
#include "platform/ScriptRoots.h"
#include "platform/Value.h"

namespace fps {

class World;
class ScenarioScript;

/// Hooks into services the platform layer does not know (audio journal, screenshots).
struct ScenarioHooks {
    /// Number of plays of a clip in the audio journal since the journal position `since`.
    std::function<int(const std::string& clip, size_t since)> playedCount;
    std::function<size_t()> journalSize;
    std::function<std::optional<Value>(const std::string& field)> audioField;
    std::function<bool(const std::string& field, const Value& v)> setAudioField;
    std::function<bool(const std::string& path, std::string& why)> screenshot;
};

class ScenarioRunner {
public:
    ScenarioRunner(World& world, std::ostream& out, double frameDt);
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;
    ScenarioHooks hooks;

    /// Runs the script; returns the exit status (0 all passed, 1 a failure, 2 a broken script).
    int run(const ScenarioScript& script, const std::function<void()>& bootDefault);
    int passed() const { return passed_; }
    int failed() const { return failed_; }

    /// Steps one frame (exposed for the window runner).
    void stepFrame();

    // ---- for command handlers ----
    World& world() { return world_; }
    std::ostream& out() { return out_; }
    double frameTime() const { return dt_; }
    /// A broken script (exit 2): prints "ERROR line N: why" and stops the run after this line.
    void fail(const ScriptLine& line, const std::string& why);
    /// Counts an expectation; a failed one prints "FAIL line N: what".
    void expect(const ScriptLine& line, bool ok, const std::string& what);
    bool resolve(const ScriptTarget& target, ScriptNode& out, std::string& why) const;
    /// Steps frames until done() holds; false when `realSeconds` of real time passed first.
    bool stepUntil(const std::function<bool()>& done, double realSeconds);
    /// Starts a new window for log and audio expectations.
    void mark();
    size_t logMark() const { return logMark_; }
    size_t audioMark() const { return audioMark_; }
    /// A root only this runner sees; it comes before the registered ones of the same name.
    void addRoot(ScriptRoot root);

private:
    World& world_;
    std::ostream& out_;
    double dt_;
    int passed_ = 0;
    int failed_ = 0;
    bool broken_ = false;
    size_t logMark_ = 0;
    size_t audioMark_ = 0;
    std::vector<ScriptRoot> localRoots_;
    TargetResolver resolver_;
};

/// @Time and @Scene, in the registry every runner sees (once per process).
void addBuiltinRoots();
/// @Audio, read and written through the runner's hooks.
ScriptRoot audioRoot(ScenarioHooks& hooks);

}  // namespace fps
