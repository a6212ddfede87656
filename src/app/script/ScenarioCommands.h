#pragma once
// The table of script commands: each entry names its arguments (which the parser reads and
// range-checks without a world) and the handler that runs a parsed line. A new command is one
// ScenarioCommands::instance().add(...) call; nothing in the runner changes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptLine.h"

namespace fps {

class ScenarioRunner;

/// The bounds every numeric argument is checked against.
struct ScriptLimits {
    static constexpr double kMaxFrames = 10'000'000;
    static constexpr double kMaxSeconds = 86'400;  ///< any wait: one day
    static constexpr double kDefaultWaitUntil = 60;
    static constexpr double kMaxAxis = 1'000;      ///< touch sticks give -1 … 1, mouse deltas more
    static constexpr double kMaxSlide = 1'000'000;
};

enum class ScriptArgKind {
    Word,        ///< any token: a name, a key, a clip, a path
    Text,        ///< a "quoted" text or a bare word
    Target,      ///< a target, read with ScriptTarget::parse
    Call,        ///< TARGET.Operation
    Comparison,  ///< == != < <= > >= ~= contains matches
    Value,       ///< a literal value
    Count,       ///< a whole number in [min, max], into ScriptArg::whole
    Real,        ///< a finite real in [min, max], into ScriptArg::value
    Seed,        ///< a 64-bit unsigned whole number, into ScriptArg::whole
};

struct ScriptArgSpec {
    ScriptArgKind kind;
    double min = 0;
    double max = 0;
    const char* what = nullptr;  ///< for Real: "seconds", "a number"

    static ScriptArgSpec of(ScriptArgKind kind) { return {kind, 0, 0, nullptr}; }
    static ScriptArgSpec count(double max) { return {ScriptArgKind::Count, 0, max, nullptr}; }
    static ScriptArgSpec seconds() { return {ScriptArgKind::Real, 0, ScriptLimits::kMaxSeconds, "seconds"}; }
    static ScriptArgSpec real(double min, double max) { return {ScriptArgKind::Real, min, max, "a number"}; }
};

struct ScenarioCommand {
    std::string name;   ///< "frames", or "input axis" for a sub-command
    std::string usage;  ///< "frames N", shown when the arguments do not fit
    std::vector<ScriptArgSpec> args;
    size_t optional = 0;  ///< how many trailing arguments may be left out
    /// Further checks once the arguments are read; false with the reason. May fill in parsed values.
    std::function<bool(ScriptLine&, std::string& why)> check;
    /// Runs a parsed line: runner.fail() for a broken script, runner.expect() for an expectation.
    std::function<void(ScenarioRunner&, const ScriptLine&)> run;
};

class ScenarioCommands {
public:
    /// The commands every script may use; the built-in ones are there from the first call.
    static ScenarioCommands& instance();

    /// Adds a command, or replaces the one of the same name.
    void add(ScenarioCommand command);
    std::shared_ptr<const ScenarioCommand> find(std::string_view name) const;
    /// Every command name, in registration order.
    std::vector<std::string> names() const;

    /// Reads one line's tokens (the first is the command); false with the reason.
    bool read(std::vector<ScriptToken> tokens, ScriptLine& line, std::string& why) const;

private:
    ScenarioCommands() = default;
    bool readArg(const ScenarioCommand& cmd, const ScriptArgSpec& spec, ScriptArg& arg, std::string& why) const;
    std::vector<std::shared_ptr<const ScenarioCommand>> commands_;
};

/// The built-in commands, one file per group.
void addStepCommands(ScenarioCommands& table);
void addActionCommands(ScenarioCommands& table);
void addExpectCommands(ScenarioCommands& table);
/// key, key-hold, key-release, bind and the @Input root.
void addKeyCommands(ScenarioCommands& table);

}  // namespace fps
