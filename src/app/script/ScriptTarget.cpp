/*
 * Parses the written form of a target into a root and a chain of steps, without looking up whether
 * the names exist. parse reads the root first, then one step per loop turn, with Reader's position
 * i carrying the progress between its helpers. `@Enemy[2].items[0]` gives the root name Enemy with
 * nth 2, then a Member step items and an Index step 0. The first fault ends the parse with its
 * reason in why, and out may then be partly filled.
 */
#include "app/script/ScriptTarget.h"

#include <cctype>

#include "app/script/ScriptLiteral.h"
#include "app/script/ScriptTokenizer.h"

namespace fps {

namespace {

// isalnum is undefined for negative values, which bytes above 0x7f give where plain char is
// signed; hence the cast.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Reader {
    std::string_view s;
    size_t i = 0;

    bool done() const { return i >= s.size(); }
    std::string ident() {
        size_t start = i;
        while (i < s.size() && isIdentChar(s[i])) ++i;
        return std::string(s.substr(start, i - start));
    }
    // At '[': reads "[digits]".
    bool index(size_t& out, std::string& why) {
        size_t close = s.find(']', i);
        if (close == std::string_view::npos) { why = "an index without its ']'"; return false; }
        std::string_view inner = s.substr(i + 1, close - i - 1);
        std::int64_t v;
        // Checking the digits here refuses "+1", which whole would accept.
        const bool digits = !inner.empty() && inner.find_first_not_of("0123456789") == std::string_view::npos;
        if (!digits || !ScriptLiteral::whole(inner, 0, std::int64_t(ScriptTarget::kMaxIndex), v)) {
            why = "bad index [" + ScriptTokenizer::printable(inner) + "]: expected a whole number from 0 to " +
                  std::to_string(ScriptTarget::kMaxIndex);
            return false;
        }
        out = size_t(v);
        i = close + 1;
        return true;
    }
};

}  // namespace

bool ScriptTarget::parse(std::string_view text, ScriptTarget& out, std::string& why) {
    out = ScriptTarget();
    out.text = std::string(text);
    Reader r{text};
    if (text.empty()) { why = "empty target"; return false; }
    if (text[0] == '@') {
        r.i = 1;
        out.root = Root::Named;
        out.name = r.ident();
        if (out.name.empty()) { why = "expected a class or root name after '@' in " + ScriptTokenizer::printable(text); return false; }
        // Only an index directly after the @ name is nth; in `@A[1][2]` the [2] becomes an
        // ordinary step.
        if (!r.done() && text[r.i] == '[') {
            if (!r.index(out.nth, why)) { why += " in " + ScriptTokenizer::printable(text); return false; }
            out.hasNth = true;
        }
    } else if (text[0] == '/') {
        // The slashes stay in the name: `/Canvas/Coins.text` gives the path `/Canvas/Coins` and
        // leaves `.text` to the loop below.
        size_t end = text.find_first_of(".:[", 1);
        if (end == std::string_view::npos) end = text.size();
        out.root = Root::Path;
        out.name = std::string(text.substr(0, end));
        r.i = end;
    } else {
        why = "a target starts with @Class or /Path, not " + ScriptTokenizer::printable(text);
        return false;
    }
    // Each turn either moves r.i forward or returns, so the loop ends.
    while (!r.done()) {
        char c = text[r.i];
        Step step;
        if (c == '.' || c == ':') {
            ++r.i;
            step.kind = c == '.' ? Step::Kind::Member : Step::Kind::Component;
            step.name = r.ident();
            if (step.name.empty()) {
                why = std::string("expected a name after '") + c + "' in " + ScriptTokenizer::printable(text);
                return false;
            }
        } else if (c == '[') {
            step.kind = Step::Kind::Index;
            if (!r.index(step.index, why)) { why += " in " + ScriptTokenizer::printable(text); return false; }
        } else {
            why = "unexpected '" + ScriptTokenizer::printable(text.substr(r.i, 1)) + "' in " + ScriptTokenizer::printable(text);
            return false;
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace fps
