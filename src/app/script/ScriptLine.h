#pragma once
// One parsed line of a script: its command and its arguments, already read and range-checked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/script/ScriptTarget.h"
#include "app/script/ScriptTokenizer.h"
#include "platform/Value.h"

namespace fps {

struct ScenarioCommand;

struct ScriptArg {
    ScriptToken token;
    Value value;              ///< for values and numbers
    std::uint64_t whole = 0;  ///< for counts and seeds
    ScriptTarget target;      ///< for targets and calls
    std::string operation;    ///< for calls: the part after the last '.'

    const std::string& text() const { return token.text; }
    const std::string& raw() const { return token.raw; }
    double number() const {
        double d = 0.0;
        value.toDouble(d);
        return d;
    }
};

struct ScriptLine {
    int number = 0;
    std::string command;  ///< "frames", or "input axis" for a sub-command
    std::shared_ptr<const ScenarioCommand> handler;
    std::vector<ScriptArg> args;

    bool has(size_t i) const { return i < args.size(); }
};

}  // namespace fps
