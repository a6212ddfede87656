#pragma once
// The scenario-script language: one command per line, driving the real game without a window.
// See docs/scenarios.md for the commands.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace fps {

class World;
class Component;
class SceneObject;

class ScenarioScript {
public:
    struct Line {
        int number;
        std::vector<std::string> tokens;
    };

    /// Parses the text; on a syntax error returns false and sets error ("line N: ...").
    bool parse(const std::string& text, std::string& error);
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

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
    ScenarioHooks hooks;

    /// Runs the script; returns the exit status (0 all passed, 1 a failure, 2 a broken script).
    int run(const ScenarioScript& script, const std::function<void()>& bootDefault);
    int passed() const { return passed_; }
    int failed() const { return failed_; }

    /// Steps one frame (exposed for the window runner).
    void stepFrame();

private:
    struct Node;
    bool exec(const ScenarioScript::Line& line);
    bool resolve(const std::string& target, Node& out, std::string& why);
    bool member(Node& node, const std::string& name, std::string& why);
    bool compare(const Value& a, const std::string& op, const Value& b, std::string& why) const;
    bool parseValue(const std::string& token, Value& out) const;
    bool expectResult(int line, bool ok, const std::string& what);
    void brokenAt(int line, const std::string& why);

    World& world_;
    std::ostream& out_;
    double dt_;
    int passed_ = 0;
    int failed_ = 0;
    bool broken_ = false;
    size_t logMark_ = 0;
    size_t audioMark_ = 0;
};

}  // namespace fps
