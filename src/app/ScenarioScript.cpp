/*
 * Cuts the text at each newline, splits every piece into tokens and hands them to the command
 * table, which fills in one line of the script. A line that fails adds an error with its number
 * and reading goes on, so a single pass collects them all. The member parse is the strict form: it
 * takes the script only when no line failed.
 */
#include "app/ScenarioScript.h"

#include <limits>

#include "app/script/ScenarioCommands.h"
#include "app/script/ScriptTokenizer.h"

namespace fps {

ScriptParseResult parseScenarioScript(std::string_view text) {
    ScriptParseResult result;
    std::vector<ScriptLine> lines;
    const ScenarioCommands& commands = ScenarioCommands::instance();
    int number = 0;
    size_t start = 0;
    // Up to and including size(), so text after the last newline, even an empty piece, is still a
    // numbered line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (number == std::numeric_limits<int>::max()) {
            result.errors.push_back({number, "too many lines"});
            break;
        }
        ++number;
        std::vector<ScriptToken> tokens;
        std::string why;
        ScriptLine line;
        line.number = number;
        if (!ScriptTokenizer::split(text.substr(start, end - start), tokens, why))
            result.errors.push_back({number, why});
        else if (!tokens.empty()) {
            if (commands.read(std::move(tokens), line, why)) lines.push_back(std::move(line));
            else result.errors.push_back({number, why});
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    result.script = ScenarioScript(std::move(lines));
    return result;
}

bool ScenarioScript::parse(const std::string& text, std::string& error) {
    ScriptParseResult r = parseScenarioScript(text);
    if (!r.ok()) {
        // Lines from an earlier successful parse do not survive a failed one.
        lines_.clear();
        error = r.errors.front().text();
        return false;
    }
    *this = std::move(r.script);
    return true;
}

}  // namespace fps
