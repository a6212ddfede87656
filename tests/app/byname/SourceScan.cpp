/*
 * Finds registry calls in C++ source by matching text, not by parsing the language. add() blanks
 * what is not code and notes line starts and string constants; run() then walks the words of each
 * file, and scanCall() turns a call it recognises into a reference or a problem. Add the files
 * before run(), because a name in one file may be a constant declared in another, and list the
 * forwarders before it too, since it sizes their used flags at the start. When the text cannot
 * tell the class or the argument, the reference is made looser rather than guessed.
 */
#include "app/byname/SourceScan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "platform/Reflection.h"

namespace fps::test {

namespace {

// The cast matters where char is signed: a byte above 127 would reach isalnum as a negative
// number, for which its behaviour is undefined.
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trim(std::string s) {
    auto space = [](unsigned char c) { return std::isspace(c); };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
    // base() of the reverse iterator points just past the last character that is not white space,
    // so only the tail goes. A text of nothing but white space is already empty by now.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
    return s;
}

/// One line, for reports: runs of white space become one space.
std::string squeeze(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // White space at the start adds nothing because `out` is still empty; at most one
            // space is left at the end, which trim removes.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return trim(out);
}

/// The text with comments, raw strings and character literals blanked (newlines kept), so that
/// neither a comment nor a JSON sample in a raw string reads as a call.
std::string blankNonCode(const std::string& in) {
    // Characters are overwritten, not removed, so an offset into the result is the same offset in
    // the source and line numbers stay right.
    std::string out = in;
    auto blank = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < out.size(); ++i)
            if (out[i] != '\n') out[i] = ' ';
    };
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            size_t end = in.find('\n', i);
            if (end == std::string::npos) end = in.size();
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            size_t end = in.find("*/", i + 2);
            end = end == std::string::npos ? in.size() : end + 2;
            blank(i, end);
            // The R must be a literal prefix and not the end of a longer word: R"( and LR"( open a
            // raw string, while the quote in BAR"x" opens an ordinary one.
            i = end;
        } else if (c == '"' && i > 0 && in[i - 1] == 'R' && (i < 2 || !identChar(in[i - 2]) || in[i - 2] == '8' ||
                                                               in[i - 2] == 'u' || in[i - 2] == 'U' || in[i - 2] == 'L')) {
            const size_t open = in.find('(', i);
            // The delimiter between the quote and the parenthesis belongs to the terminator: R"re(
            // is closed by )re" and not by the first )" inside it.
            const std::string close = ")" + in.substr(i + 1, open - i - 1) + "\"";
            size_t end = in.find(close, open);
            end = end == std::string::npos ? in.size() : end + close.size();
            // The outer quotes stay, and so does the R, so the literal keeps its place among the
            // arguments without being read as a plain string literal.
            blank(i + 1, end - 1);
            i = end;
        } else if (c == '"') {
            // Ordinary strings are stepped over but kept, because names and values are read from
            // them later. Stepping over them stops a // inside a string from starting a comment; a
            // backslash skips two characters so that an escaped quote does not end the string.
            size_t j = i + 1;
            while (j < in.size() && in[j] != '"' && in[j] != '\n') j += in[j] == '\\' ? 2 : 1;
            i = j + 1;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1])))) {
            size_t j = i + 1;
            while (j < in.size() && in[j] != '\'' && in[j] != '\n') j += in[j] == '\\' ? 2 : 1;
            // A literal such as '(' or ',' or '"' would otherwise upset the bracket counts and the
            // splitting of arguments.
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

/// The arguments of a call whose '(' is at `open`, split at top-level commas; `end` gets the ')'.
std::vector<std::string> splitArguments(const std::string& code, size_t open, size_t& end) {
    // The loop starts on the '(' itself, so depth is 1 inside the call and only commas at that
    // depth split: (w, "Door", f(a, b)) gives three arguments, the last being f(a, b). Strings are
    // jumped over, so brackets and commas in them do not count.
    std::vector<std::string> args;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < code.size() && code[j] != '"') j += code[j] == '\\' ? 2 : 1;
            i = j;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                std::string last = trim(code.substr(start, i - start));
                // `()` gives no arguments at all, while an empty piece after a comma is kept so
                // that the positions still match the source.
                if (!last.empty() || !args.empty()) args.push_back(last);
                end = i;
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(trim(code.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The call is never closed: the pieces split so far are returned, and `end` lies past the last
    // character, which unwrap() takes as a mismatch.
    end = code.size();
    return args;
}

/// A parameter list rather than arguments: "World& world", "const std::string& name = {}".
bool looksLikeParameter(const std::string& first) {
    // A type and a name with a space, & or * between them is the sign of a declaration. A lone
    // `world` has no such second part and a quoted name does not start like a type, so both stay
    // arguments.
    static const std::regex param(R"(^(const\s+)?[A-Za-z_][\w:<>]*(\s*[&*]+\s*|\s+)[A-Za-z_]\w*(\s*=.*)?$)");
    return std::regex_match(first, param);
}

/// The literal's text when `s` is one string literal.
bool stringLiteral(const std::string& s, std::string& out) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    out.clear();
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '"') return false;  // two literals, or something between them
        // An escape is reduced to the character after the backslash, so an escaped quote becomes
        // part of the text instead of ending it.
        if (s[i] == '\\' && i + 2 < s.size()) ++i;
        out += s[i];
    }
    return true;
}

/// Strips one pair of enclosing parentheses-call `prefix(` ... `)`.
bool unwrap(const std::string& s, const std::string& prefix, std::string& inner) {
    // `prefix` has to end in its '(', since the split below starts at the prefix's last character.
    if (s.rfind(prefix, 0) != 0 || s.back() != ')') return false;
    size_t end = 0;
    std::vector<std::string> args = splitArguments(s, prefix.size() - 1, end);
    // The opening parenthesis must be closed by the very last character. (a) + (b) starts and ends
    // as wanted, but its first parenthesis closes early, so it is not unwrapped.
    if (end != s.size() - 1 || args.size() != 1) return false;
    inner = args[0];
    return true;
}

/// The expression's top-level ternary branches, when it is one.
bool ternaryBranches(const std::string& e, std::string& a, std::string& b) {
    // The first '?' outside brackets is paired with the next single ':' there. Both halves of a ::
    // are passed over, so in on ? ns::a : b the branches are ns::a and b.
    int depth = 0;
    size_t q = std::string::npos;
    for (size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (c == '(' || c == '[') ++depth;
        else if (c == ')' || c == ']') --depth;
        else if (depth == 0 && c == '?' && q == std::string::npos) q = i;
        else if (depth == 0 && c == ':' && q != std::string::npos && (i + 1 >= e.size() || e[i + 1] != ':') &&
                 (i == 0 || e[i - 1] != ':')) {
            a = trim(e.substr(q + 1, i - q - 1));
            b = trim(e.substr(i + 1));
            return true;
        }
    }
    return false;
}

// Gives a sample of the expression's kind, not its value: 42 becomes 1 and 3.5f becomes 0.5. Plain
// string and bool literals keep their own value. The sample is what the codecs are later tried
// with.
std::optional<Value> valueOfExpression(const std::string& raw) {
    const std::string e = trim(raw);
    static const std::regex intLit(R"(^-?\d+[uUlL]*$)"), floatLit(R"(^-?(\d+\.\d*|\.\d+|\d+)([eE][-+]?\d+)?[fF]?$)"),
        floatInside(R"((^|[^\w.])\d+\.\d*[fF]?|(^|[^\w.])\d+[fF]\b)");
    std::string inner;
    if (stringLiteral(e, inner)) return Value(inner);
    if (e == "true" || e == "false") return Value(e == "true");
    // Must come before the floating test, whose pattern also matches plain digits such as 3.
    if (std::regex_match(e, intLit)) return Value(1);
    if (std::regex_match(e, floatLit)) return Value(0.5);
    for (const char* cast : {"int(", "long(", "std::int64_t(", "static_cast<int>("})
        if (unwrap(e, cast, inner)) return Value(1);
    for (const char* cast : {"float(", "double(", "static_cast<float>(", "static_cast<double>("})
        if (unwrap(e, cast, inner)) return Value(0.5);
    if (unwrap(e, "bool(", inner)) return Value(true);
    if (unwrap(e, "std::string(", inner)) return Value(std::string("s"));
    // Plain parentheses change nothing about the kind, so the inside is judged afresh; this also
    // reaches a ternary written in parentheses.
    if (unwrap(e, "(", inner)) return valueOfExpression(inner);
    std::string a, b;
    if (ternaryBranches(e, a, b)) {
        // One readable branch is enough: in fast ? speed : 2.0f the name `speed` tells nothing, so
        // the second branch makes the whole expression floating.
        if (auto v = valueOfExpression(a)) return v;
        return valueOfExpression(b);
    }
    // Arithmetic with a floating literal is floating.
    if (std::regex_search(e, floatInside) && e.find('"') == std::string::npos) return Value(0.5);
    // A variable or a call of some other function shows no kind in its text; argumentOfText()
    // turns this into an argument that is there but of unknown kind.
    return std::nullopt;
}

}  // namespace

// An explicit Value(...) is peeled off first, so Value(3) and 3 are judged alike.
ArgumentUse argumentOfText(const std::string& text) {
    std::string inner;
    if (unwrap(trim(text), "Value(", inner)) {
        if (auto v = valueOfExpression(inner)) return ArgumentUse::given(*v);
        return ArgumentUse::unknown();
    }
    if (auto v = valueOfExpression(text)) return ArgumentUse::given(*v);
    return ArgumentUse::unknown();
}

void SourceScan::add(const std::string& file, const std::string& text) {
    File f;
    f.name = file;
    f.code = blankNonCode(text);
    f.lineStarts.push_back(0);
    for (size_t i = 0; i < f.code.size(); ++i)
        if (f.code[i] == '\n') f.lineStarts.push_back(i + 1);
    // Constants follow the kName convention; a plain variable is never taken for one.
    static const std::regex constant(R"re(\b(?:constexpr|const)\b[^;=(){}"]*?\b(k[A-Z]\w*)\s*(?:\[\s*\])?\s*=\s*"((?:[^"\\]|\\.)*)"\s*;)re");
    // Kept twice: by file, where a file's own constant takes precedence, and across files with
    // each value found, so that readName() can notice when declarations disagree.
    for (auto it = std::sregex_iterator(f.code.begin(), f.code.end(), constant); it != std::sregex_iterator(); ++it) {
        f.constants[(*it)[1]] = (*it)[2];
        globalConstants_[(*it)[1]].push_back((*it)[2]);
    }
    files_.push_back(std::move(f));
}

// Flags are set while the files are scanned, so unused forwarders can only be told afterwards.
// References and problems are appended, not cleared, so a second run() would report them twice.
void SourceScan::run() {
    forwarderUsed_.assign(forwarders_.size(), false);
    for (const File& f : files_) scanFile(f);
    for (size_t i = 0; i < forwarders_.size(); ++i)
        if (!forwarderUsed_[i])
            problems_.push_back(fmt::format("{}: forwarder {}({}) is listed but no such call is left: drop it from the list",
                                            forwarders_[i].file, forwarders_[i].call, forwarders_[i].nameText));
}

int SourceScan::lineOf(const File& f, size_t at) const {
    return int(std::upper_bound(f.lineStarts.begin(), f.lineStarts.end(), at) - f.lineStarts.begin());
}

void SourceScan::scanFile(const File& f) {
    static const std::set<std::string> calls{"callOnLive", "liveInstance", "readField", "writeField", "callOperation",
                                             "sendMessage", "sendMessageUpwards", "invoke", "invokeRepeating",
                                             "cancelInvoke", "isInvoking", "getComponent", "find", "set"};
    const std::string& code = f.code;
    size_t i = 0;
    while (i < code.size()) {
        if (code[i] == '"') {  // a string is never a call
            size_t j = i + 1;
            while (j < code.size() && code[j] != '"' && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
            i = j + 1;
            continue;
        }
        // Only the first character of a word goes further, so `find` is not discovered inside a
        // longer name such as refind.
        if (!identChar(code[i]) || (i > 0 && identChar(code[i - 1]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < code.size() && identChar(code[end])) ++end;
        const std::string word = code.substr(i, end - i);
        size_t open = end;
        while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
        // The parenthesis must follow the word directly or after white space. getComponent<Door>()
        // is therefore not taken here: its class is a C++ type, not a name in a string.
        if (open >= code.size() || code[open] != '(' || !calls.count(word)) {
            i = end;
            continue;
        }
        // What the call is made on: "x." or "x->" before the name, or "Q::".
        size_t b = i;
        while (b > 0 && std::isspace(static_cast<unsigned char>(code[b - 1]))) --b;
        std::string receiver;
        if (b >= 2 && code.compare(b - 2, 2, "::") == 0) {
            // fps::callOperation and ::callOperation are still read as calls, with no receiver;
            // other qualifiers are skipped.
            size_t q = b - 2;
            while (q > 0 && identChar(code[q - 1])) --q;
            const std::string qualifier = code.substr(q, b - 2 - q);
            // A definition out of its class (World::callOperation), or std::invoke and kin.
            if (!qualifier.empty() && qualifier != "fps") {
                i = end;
                continue;
            }
        } else if ((b >= 1 && code[b - 1] == '.') || (b >= 2 && code.compare(b - 2, 2, "->") == 0)) {
            // Walks back from the dot or arrow over the whole chain, taking bracketed parts as a
            // unit. In if (foo(a).bar->invoke("x")) it stops at the parenthesis of the `if` and
            // yields foo(a).bar. A '>' counts only as the end of an arrow, so a comparison or a
            // template bracket ends the receiver.
            size_t r = code[b - 1] == '.' ? b - 1 : b - 2;
            const size_t rEnd = r;
            int depth = 0;
            while (r > 0) {
                const char c = code[r - 1];
                if (c == ')' || c == ']') ++depth;
                else if (c == '(' || c == '[') {
                    if (depth == 0) break;
                    --depth;
                } else if (depth == 0 && !identChar(c) && c != ':' && c != '.' && c != '>' && c != '-' && c != '*')
                    break;
                else if (depth == 0 && c == '>' && !(r >= 2 && code[r - 2] == '-'))
                    break;
                --r;
            }
            receiver = trim(code.substr(r, rEnd - r));
            // Something is there but cannot be read, for instance when the dot stands on a line of
            // its own. The mark keeps the receiver from being empty, which would make this a call
            // on the enclosing class; receiverClass() answers "*" for it.
            if (receiver.empty()) receiver = "?";
        }
        scanCall(f, word, i, open, receiver);
        // Goes on after the word and not after the call, so that calls nested in the arguments are
        // scanned as well.
        i = end;
    }
}

// Tries a literal, then std::string around a literal, then a constant, whose qualifiers are
// dropped: ns::kOpen is looked up as kOpen. False means that the text alone does not give the
// name.
bool SourceScan::readName(const File& f, const std::string& text, std::string& out) const {
    if (stringLiteral(text, out)) return true;
    std::string inner;
    if (unwrap(text, "std::string(", inner) && stringLiteral(inner, out)) return true;
    static const std::regex ident(R"(^(?:\w+::)*(\w+)$)");
    std::smatch m;
    if (!std::regex_match(text, m, ident)) return false;
    const std::string name = m[1];
    // The file's own constant wins. If two other files give kOpen different values, a third that
    // uses it gets no answer, but each of the two still reads its own.
    if (auto it = f.constants.find(name); it != f.constants.end()) {
        out = it->second;
        return true;
    }
    auto it = globalConstants_.find(name);
    if (it == globalConstants_.end()) return false;
    // A constant of that name with one value wherever it is declared.
    if (std::any_of(it->second.begin(), it->second.end(), [&](const std::string& v) { return v != it->second.front(); }))
        return false;
    out = it->second.front();
    return true;
}

// Searches upwards from the call's own line for the nearest class header or out-of-class
// definition; void Door::open() { gives Door. An empty result means that neither was found.
std::string SourceScan::enclosingClass(const File& f, size_t at) const {
    static const std::regex definition(R"(\b(\w+)::~?\w+\s*\()"), classLine(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)");
    for (int line = lineOf(f, at) - 1; line >= 0; --line) {
        const size_t from = f.lineStarts[size_t(line)];
        const size_t to = size_t(line) + 1 < f.lineStarts.size() ? f.lineStarts[size_t(line) + 1] - 1 : f.code.size();
        const std::string text = f.code.substr(from, to - from);
        std::smatch m;
        // The pattern refuses a line with a semicolon after the name, so a forward declaration is
        // not taken for the class around the call.
        if (std::regex_search(text, m, classLine)) return m[1];
        // A definition must start in the first column. An indented Door::reset() is more likely a
        // call in a body and says nothing about the class around it.
        if (!text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) && text[0] != '#' &&
            std::regex_search(text, m, definition))
            return m[1];
    }
    return {};
}

// Finds the class of the object by its variable name, after taking off a leading * or & and a
// trailing .get(), so *door.get() is looked up as `door`. "*" is the answer when the text does not
// tell; the reference then passes if some registered class fits.
std::string SourceScan::receiverClass(const File& f, const std::string& receiver, size_t at) const {
    std::string r = receiver;
    while (!r.empty() && (r[0] == '*' || r[0] == '&')) r.erase(0, 1);
    if (r.size() > 6 && r.compare(r.size() - 6, 6, ".get()") == 0) r.resize(r.size() - 6);
    static const std::regex ident(R"(^\w+$)");
    if (!std::regex_match(r, ident)) return "*";
    const ClassRegistry& registry = ClassRegistry::instance();
    // The nearest assignment or declaration of that name, a few lines up.
    const std::regex assigned("\\b" + r + "\\s*=[^=]"), declared("\\b(\\w+)\\s*\\*\\s*" + r + "\\b|Ref<(\\w+)>\\s+" + r + "\\b");
    const std::regex byName(R"re((?:liveInstance\s*\([^,]*,\s*|getComponent\s*\()"(\w+)"\s*\))re"),
        byType(R"((?:getComponent|findLive|addComponent)\s*<\s*(?:\w+::)*(\w+)\s*>)");
    const int here = lineOf(f, at);
    // Looks at 40 lines at most, the call's own included, nearest first, so a later assignment
    // hides an earlier one.
    for (int line = here - 1; line >= std::max(0, here - 40); --line) {
        const size_t from = f.lineStarts[size_t(line)];
        const size_t to = size_t(line) + 1 < f.lineStarts.size() ? f.lineStarts[size_t(line) + 1] : f.code.size();
        // On the call's own line the text ends where the call begins, so what follows it is not
        // taken for the receiver's origin.
        const std::string text = f.code.substr(from, std::min(to, at) - from);
        std::smatch m;
        if (std::regex_search(text, m, assigned)) {
            const std::string rhs = text.substr(size_t(m.position(0)));
            // An assignment that names no class does not end the search: Door* door = other; is
            // still settled by the declaration below, and otherwise the lines above are tried.
            if (std::regex_search(rhs, m, byName) || std::regex_search(rhs, m, byType)) return m[1];
        }
        if (std::regex_search(text, m, declared)) {
            const std::string type = m[1].matched ? m[1].str() : m[2].str();
            // A type the registry does not know, such as `auto`, must not become the class name,
            // or the reference would fail over a class that nobody asked for.
            return registry.find(type) ? type : "*";
        }
    }
    return "*";
}

// File, call and the text of the name argument must match exactly. One entry may cover several
// equal calls, and a match marks it as used for the check at the end of run().
bool SourceScan::forwarded(const File& f, const std::string& call, const std::string& nameText) {
    for (size_t i = 0; i < forwarders_.size(); ++i)
        if (forwarders_[i].file == f.name && forwarders_[i].call == call && forwarders_[i].nameText == nameText) {
            forwarderUsed_[i] = true;
            return true;
        }
    return false;
}

void SourceScan::scanCall(const File& f, const std::string& call, size_t nameAt, size_t open, const std::string& receiver) {
    size_t close = 0;
    const std::vector<std::string> args = splitArguments(f.code, open, close);
    if (args.empty() || looksLikeParameter(args[0])) return;  // a declaration, or cancelInvoke()

    // Which argument names what, and what the call passes.
    const bool member = !receiver.empty();
    enum Target { ClassName, OwnOperation, ReceiverOperation, LiveOperation, ReceiverField, OverrideField };
    Target target;
    // Positions count from 0, and -1 means that this call passes no value to check.
    size_t nameArg = 0;
    int valueArg = -1;
    if (call == "find") {
        // `find` is a common name, so it counts only on the registry itself, where it names a
        // class, or on something that contains overrides() or Overrides(), where a class and a
        // field are named.
        if (receiver != "ClassRegistry::instance()" && !(receiver.size() > 8 && receiver.rfind("verrides()") != std::string::npos))
            return;
        if (receiver == "ClassRegistry::instance()") target = ClassName;
        else { target = OverrideField; nameArg = 1; }
    } else if (call == "set") {
        if (receiver.rfind("verrides()") == std::string::npos) return;
        target = OverrideField;
        nameArg = 1;
        valueArg = 3;
    } else if (call == "liveInstance" || call == "getComponent") {
        target = ClassName;
        nameArg = call == "liveInstance" ? 1 : 0;
    } else if (call == "callOnLive") {
        // Class, operation and value sit at 1, 2 and 3, as in callOnLive(w, "Door", "open", 3).
        target = LiveOperation;
        nameArg = 1;
        valueArg = 3;
    } else if (call == "readField" || call == "writeField") {
        target = ReceiverField;
        nameArg = 1;
        if (call == "writeField") valueArg = 2;
    } else if (call == "callOperation" || call == "sendMessage" || call == "sendMessageUpwards") {
        target = ReceiverOperation;
        nameArg = 1;
        valueArg = 2;
    } else {  // invoke, invokeRepeating, cancelInvoke, isInvoking: an operation of the component
        // Without a receiver the call acts on the object whose method contains it, so the class
        // comes from the surrounding source.
        target = member ? ReceiverOperation : OwnOperation;
        nameArg = 0;
    }
    // Counted once the call is known to be of interest, even if its names turn out to be
    // unreadable.
    ++callsSeen_;
    const std::string written = squeeze(f.code.substr(nameAt, close + 1 - nameAt));
    const std::string where = fmt::format("{}:{}", f.name, lineOf(f, nameAt));
    // An override names its class at 1 and its field at 2, so it needs three arguments although
    // nameArg is 1.
    if (nameArg >= args.size() || (target == OverrideField && args.size() < 3)) {
        problems_.push_back(fmt::format("{}: {}: too few arguments for the scan to read", where, written));
        return;
    }
    // A failed read makes the caller give up on this call either way. The difference is that a
    // listed forwarder does so without a problem, since its name is known only at run time.
    auto named = [&](size_t k, std::string& out) {
        if (readName(f, args[k], out)) return true;
        if (!forwarded(f, call, args[k]))
            problems_.push_back(fmt::format("{}: {}: the name '{}' is not a string literal or a constant of one; "
                                            "write it as one, or list the call as a forwarder if it passes on a name "
                                            "from content",
                                            where, written, args[k]));
        return false;
    };
    NameReference ref;
    ref.where = where;
    ref.what = written;
    std::string name;
    if (!named(nameArg, name)) return;
    // A value left out counts as no argument: callOperation(door, "open") demands an operation
    // that takes none.
    ArgumentUse value = valueArg >= 0 && size_t(valueArg) < args.size() ? argumentOfText(args[size_t(valueArg)])
                                                                          : ArgumentUse::none();
    switch (target) {
        case ClassName:
            ref.kind = NameReference::Class;
            ref.className = name;
            break;
        case OverrideField: {
            std::string field;
            if (!named(nameArg + 1, field)) return;
            ref.kind = NameReference::Field;
            ref.className = name;
            ref.member = field;
            // A lookup of an override passes no value, so only the class and the field are
            // checked.
            ref.argument = valueArg >= 0 ? value : ArgumentUse::any();
            break;
        }
        case LiveOperation: {
            std::string op;
            if (!named(nameArg + 1, op)) return;
            ref.kind = NameReference::Operation;
            ref.className = name;
            ref.member = op;
            ref.argument = args.size() > 3 ? value : ArgumentUse::none();
            break;
        }
        case ReceiverField:
            ref.kind = NameReference::Field;
            // The component is the first argument here, not the receiver; only a write has a value
            // that must fit the field.
            ref.className = receiverClass(f, args[0], nameAt);
            ref.member = name;
            ref.argument = call == "writeField" ? value : ArgumentUse::any();
            break;
        case ReceiverOperation:
        case OwnOperation: {
            ref.kind = NameReference::Operation;
            ref.member = name;
            const bool delayed = call != "callOperation" && call != "sendMessage" && call != "sendMessageUpwards";
            if (delayed) {
                // A delayed call runs with no argument; asking or cancelling runs nothing.
                ref.argument = call == "invoke" || call == "invokeRepeating" ? ArgumentUse::none() : ArgumentUse::any();
                // A bare invoke("open") inside Door::start is checked against Door, while
                // door->invoke("open") is checked against what the lines above tell about `door`.
                ref.className = target == OwnOperation ? enclosingClass(f, nameAt) : receiverClass(f, receiver, nameAt);
                if (ref.className.empty()) {
                    problems_.push_back(fmt::format("{}: {}: no enclosing class for the scan to check against", where, written));
                    return;
                }
            } else {
                ref.argument = value;
                // A message goes to whatever is on the object; an operation to the component at hand.
                ref.className = call == "callOperation" ? receiverClass(f, args[0], nameAt) : "*";
            }
            break;
        }
    }
    // Reached only when the names of the call could be read; the unreadable cases above have
    // returned.
    references_.push_back(std::move(ref));
}

}  // namespace fps::test
