/*
 * Parses the label markup into runs of equally styled text. parse walks from one "<" to the next,
 * emits the plain stretch before it and lets applyTag change a stack of styles, whose top styles
 * the text that follows. The stack holds one entry more than the list of opened tags, the base
 * style at the bottom, and the two must grow and shrink together. Anything refused as a tag comes
 * out as text, and strip reuses parse so that visible and drawn text agree.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace fps {

namespace {

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Applies one tag to the style stack; false when it is not a tag this markup knows.
bool applyTag(std::string_view tag, std::vector<Style>& stack, std::vector<char>& opened) {
    std::string t = lower(tag);
    auto close = [&](char kind) {
        // Pops the innermost tag of this kind and everything opened after it.
        for (size_t i = opened.size(); i-- > 0;)
            if (opened[i] == kind) {
                opened.resize(i);
                // Entry i + 1 of the stack belongs to tag i, so this leaves the style that was
                // current before that tag. With b and then i open, closing b leaves just the base
                // entry, and the italic ends too.
                stack.resize(i + 1);
                break;
            }
        return true;  // a stray closing tag is markup all the same
    };
    if (t == "/b") return close('b');
    if (t == "/i") return close('i');
    if (t == "/color") return close('c');
    if (t == "/size") return close('s');
    // Starts from the current style, so nested tags add up: italic inside bold is both.
    Style next = stack.back();
    char kind = 0;
    if (t == "b") {
        next.bold = true;
        kind = 'b';
    } else if (t == "i") {
        next.italic = true;
        kind = 'i';
    } else if (t.rfind("color=", 0) == 0) {
        // Lowercasing keeps the length, so an offset matched in t also fits tag.
        std::string_view v = tag.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        if (!RichText::parseColor(v, next.color)) return false;
        kind = 'c';
    } else if (t.rfind("size=", 0) == 0) {
        std::string v(tag.substr(5));
        char* end = nullptr;
        float s = std::strtof(v.c_str(), &end);
        // The number must fill the whole value: 12 passes, while 12px, 0 and an empty value are
        // refused and the tag stays visible as text.
        if (v.empty() || !end || *end != '\0' || !(s > 0)) return false;
        next.size = s;
        kind = 's';
    } else {
        return false;
    }
    stack.push_back(next);
    opened.push_back(kind);
    return true;
}

}  // namespace

bool RichText::parseColor(std::string_view text, Color& out) {
    struct Named { const char* name; Color color; };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    std::string l = lower(text);
    for (const Named& n : kNames)
        if (l == n.name) {
            out = n.color;
            return true;
        }
    if (text.empty() || text[0] != '#') return false;
    std::string_view h = text.substr(1);
    std::vector<int> d;
    for (char c : h) {
        int v = hexDigit(c);
        if (v < 0) return false;
        d.push_back(v);
    }
    if (d.size() == 3) {
        // Doubles each digit, since d * 17 equals d * 16 + d: #f80 becomes 255, 136, 0.
        out = Color{d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1.0f};
        return true;
    }
    if (d.size() != 6 && d.size() != 8) return false;
    // Joins two hex digits: 8 and 0 give 128, about 0.502 of full.
    auto byte = [&](size_t i) { return float(d[i] * 16 + d[i + 1]) / 255.0f; };
    out = Color{byte(0), byte(2), byte(4), d.size() == 8 ? byte(6) : 1.0f};
    return true;
}

std::vector<TextRun> RichText::parse(std::string_view text, const Color& base, float baseSize) {
    std::vector<Style> stack{Style{base, false, false, baseSize}};
    std::vector<char> opened;
    std::vector<TextRun> runs;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Style& s = stack.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Extends the previous run when the style is the same, so a literal "<" or an empty
            // pair of tags does not split the text.
            if (last.color == s.color && last.bold == s.bold && last.italic == s.italic && last.size == s.size) {
                last.text += piece;
                return;
            }
        }
        runs.push_back(TextRun{std::string(piece), s.color, s.bold, s.italic, s.size});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, lt - i));
        size_t gt = text.find('>', lt + 1);
        size_t nextLt = text.find('<', lt + 1);
        // A tag has to end before another "<" begins. If not, or if applyTag refuses it, the "<"
        // alone is emitted and the scan resumes just after it, so a real tag further along is
        // still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt) ||
            !applyTag(text.substr(lt + 1, gt - lt - 1), stack, opened)) {
            emit(text.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        i = gt + 1;
    }
    return runs;
}

std::string RichText::strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : parse(text, Color{})) out += r.text;
    return out;
}

}  // namespace fps
