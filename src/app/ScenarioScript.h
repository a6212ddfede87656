#pragma once
// The scenario-script language: one command per line, driving the real game without a window.
// See docs/scenarios.md for the commands. Parsing needs no world, so any text (a fuzzer's too) can
// be checked on its own; ScenarioRunner runs what parsed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptLine.h"

namespace fps {

struct ScriptError {
    int line = 0;
    std::string message;
    /// "line N: message"
    std::string text() const { return "line " + std::to_string(line) + ": " + message; }
};

class ScenarioScript {
public:
    using Line = ScriptLine;
    ScenarioScript() = default;
    explicit ScenarioScript(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}

    /// Parses the text; on an error returns false and sets error to the first ("line N: ...").
    bool parse(const std::string& text, std::string& error);
    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    std::vector<ScriptLine> lines_;
};

struct ScriptParseResult {
    ScenarioScript script;  ///< the lines that parsed
    std::vector<ScriptError> errors;  ///< every line that did not, in order
    bool ok() const { return errors.empty(); }
};

/// Parses a whole script without running it: no world, any bytes (every broken line is reported).
ScriptParseResult parseScenarioScript(std::string_view text);

}  // namespace fps
