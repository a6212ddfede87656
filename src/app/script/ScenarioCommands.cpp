/*
 * Keeps the table of script commands and turns one line's tokens into a checked ScriptLine. read()
 * finds the command by its first one or two words, checks the argument count, has readArg()
 * convert each token by its spec, runs the command's own check and attaches the handler last. The
 * first failure stops the line and leaves its reason in why. Commands must be added before the
 * lines that use them are read.
 */
#include "app/script/ScenarioCommands.h"

#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>

#include "app/script/ScriptComparison.h"
#include "app/script/ScriptLiteral.h"

namespace fps {

namespace {

// Whole bounds print without a fraction, so 5.0 shows as "5" while 0.5 stays "0.5".
std::string bound(double d) { return d == std::floor(d) ? fmt::format("{:.0f}", d) : fmt::format("{}", d); }

}  // namespace

ScenarioCommands& ScenarioCommands::instance() {
    static ScenarioCommands* table = [] {
        auto* t = new ScenarioCommands();  // never destroyed: handlers may run during static teardown
        // These must fill the table through the reference they are given: calling instance() from
        // one of them would re-enter the initialisation of this static, which is undefined.
        addStepCommands(*t);
        addActionCommands(*t);
        addExpectCommands(*t);
        addKeyCommands(*t);
        return t;
    }();
    return *table;
}

// A command with a name already in the table replaces the old entry in its place, so names() keeps
// its order. Whoever got the old entry from find() still shares ownership of it and can go on
// using it.
void ScenarioCommands::add(ScenarioCommand command) {
    auto entry = std::make_shared<const ScenarioCommand>(std::move(command));
    for (auto& c : commands_)
        if (c->name == entry->name) { c = std::move(entry); return; }
    commands_.push_back(std::move(entry));
}

std::shared_ptr<const ScenarioCommand> ScenarioCommands::find(std::string_view name) const {
    for (const auto& c : commands_)
        if (c->name == name) return c;
    return nullptr;
}

std::vector<std::string> ScenarioCommands::names() const {
    std::vector<std::string> out;
    for (const auto& c : commands_) out.push_back(c->name);
    return out;
}

// Needs at least one token. On failure the line may already hold the command name and some
// arguments, so it is usable only when this returns true.
bool ScenarioCommands::read(std::vector<ScriptToken> tokens, ScriptLine& line, std::string& why) const {
    const ScriptToken& word = tokens.front();
    size_t used = 1;
    std::shared_ptr<const ScenarioCommand> cmd;
    if (!word.quoted) {
        // The two-word name is tried first, so "input axis" wins over a plain "input" command. A
        // quoted word never counts as part of a name.
        if (tokens.size() > 1 && !tokens[1].quoted) cmd = find(word.text + " " + tokens[1].text);
        if (cmd) used = 2;
        else cmd = find(word.text);
    }
    if (!cmd) {
        // A family of sub-commands ("input axis", "input hold", …) names its members.
        std::vector<std::string> subs;
        // The space after the prefix matters: "input" lists "axis" from "input axis" but does not
        // match a command called "inputs".
        for (const auto& c : commands_)
            if (!word.quoted && c->name.size() > word.text.size() && c->name.compare(0, word.text.size(), word.text) == 0 &&
                c->name[word.text.size()] == ' ')
                subs.push_back(c->name.substr(word.text.size() + 1));
        if (subs.empty()) {
            why = "unknown command '" + ScriptTokenizer::printable(word.raw) + "'";
            return false;
        }
        why = "'" + word.text + "' takes " + fmt::format("{}", fmt::join(subs, ", ")) +
              (tokens.size() > 1 ? ", not '" + ScriptTokenizer::printable(tokens[1].raw) + "'" : "");
        return false;
    }
    const size_t given = tokens.size() - used;
    const size_t most = cmd->args.size();
    // Three arguments with one optional accept two or three. The min keeps the unsigned
    // subtraction from wrapping when more are marked optional than exist.
    const size_t least = most - std::min(cmd->optional, most);
    if (given < least || given > most) {
        why = "'" + cmd->name + "' takes " + std::to_string(least) +
              (most != least ? " to " + std::to_string(most) : "") + (most == 1 && least == 1 ? " argument" : " arguments") +
              ", not " + std::to_string(given) + " (" + cmd->usage + ")";
        return false;
    }
    line.command = cmd->name;
    line.args.clear();
    // Omitted optional arguments get no entry, so a handler must look at the size of args before
    // using a trailing one.
    for (size_t k = 0; k < given; ++k) {
        ScriptArg arg;
        arg.token = std::move(tokens[used + k]);
        if (!readArg(*cmd, cmd->args[k], arg, why)) return false;
        line.args.push_back(std::move(arg));
    }
    // The check sees the converted arguments and can compare them with each other; the handler is
    // not attached yet.
    if (cmd->check && !cmd->check(line, why)) return false;
    line.handler = std::move(cmd);
    return true;
}

// Fills the field of arg that suits the spec's kind and keeps the token itself, which is all that
// Word, Text and Comparison arguments have.
bool ScenarioCommands::readArg(const ScenarioCommand& cmd, const ScriptArgSpec& spec, ScriptArg& arg,
                               std::string& why) const {
    const std::string& t = arg.token.text;
    auto outOfRange = [&](const std::string& kind) {
        why = "'" + cmd.name + "' takes " + kind + " from " + bound(spec.min) + " to " + bound(spec.max) + ", not '" +
              ScriptTokenizer::printable(arg.token.raw) + "'";
        return false;
    };
    switch (spec.kind) {
        case ScriptArgKind::Word:
        case ScriptArgKind::Text:
            return true;
        case ScriptArgKind::Target:
            return ScriptTarget::parse(t, arg.target, why);
        case ScriptArgKind::Call:
            if (!ScriptTarget::parse(t, arg.target, why)) return false;
            // The last step must be a plain member, since it names the operation. It is copied and
            // then removed, so TARGET.Operation leaves just TARGET to resolve.
            if (arg.target.steps.empty() || arg.target.steps.back().kind != ScriptTarget::Step::Kind::Member) {
                why = "'" + cmd.name + "' needs TARGET.Operation, not '" + ScriptTokenizer::printable(arg.token.raw) + "'";
                return false;
            }
            arg.operation = arg.target.steps.back().name;
            arg.target.steps.pop_back();
            return true;
        case ScriptArgKind::Comparison:
            if (arg.token.quoted || !ScriptComparison::known(t)) {
                why = "unknown comparison '" + ScriptTokenizer::printable(arg.token.raw) + "' (" + ScriptComparison::list() + ")";
                return false;
            }
            return true;
        case ScriptArgKind::Value:
            return ScriptLiteral::value(arg.token, arg.value, why);
        case ScriptArgKind::Count: {
            std::int64_t n;
            if (arg.token.quoted || !ScriptLiteral::whole(t, std::int64_t(spec.min), std::int64_t(spec.max), n))
                return outOfRange("a whole number");
            // whole is meaningful only for specs whose min is not negative: -1 would wrap to
            // 18446744073709551615 here, while value keeps the sign.
            arg.whole = std::uint64_t(n);
            arg.value = Value(n);
            return true;
        }
        case ScriptArgKind::Real: {
            double d;
            if (arg.token.quoted || !ScriptLiteral::real(t, spec.min, spec.max, d))
                return outOfRange(spec.what ? spec.what : "a number");
            arg.value = Value(d);
            return true;
        }
        case ScriptArgKind::Seed:
            // The spec's bounds are not used: they print as doubles, which cannot hold the largest
            // 64-bit seed exactly. Only whole is set, not value.
            if (arg.token.quoted || !ScriptLiteral::unsignedWhole(t, std::numeric_limits<std::uint64_t>::max(), arg.whole)) {
                why = "'" + cmd.name + "' takes a whole number from 0 to " +
                      std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" +
                      ScriptTokenizer::printable(arg.token.raw) + "'";
                return false;
            }
            return true;
    }
    return true;
}

}  // namespace fps
