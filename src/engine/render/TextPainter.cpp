/*
 * Turns styled runs into positioned pieces and adds them to an ImGui draw list. Layout takes two
 * passes: the first cuts runs into words and blanks and places them from the line's start, the
 * second aligns whole lines once their widths and heights are known. Drawing needs the same runs
 * the layout was made from, since a piece stores only a run index and looks up its colour and
 * style there.
 */
#include "engine/render/TextPainter.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "engine/render/UiFonts.h"

namespace fps {

namespace {

// Faux bold: a second pass this many pixels to the right (relative to the size).
float boldOffset(float size) { return std::max(1.0f, size / 28.0f); }
// Pixels of sideways shift per pixel of height above the baseline.
constexpr float kItalicShear = 0.2f;

ImU32 toImColor(const Color& c, float alpha) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 and then 128.
    auto b = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

}  // namespace

float TextPainter::measure(const std::string& text, float size, bool bold) const {
    ImFont* font = fonts_.forSize(size);
    if (!font || text.empty()) return 0.0f;
    float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str(), text.c_str() + text.size()).x;
    return bold ? w + boldOffset(size) : w;
}

TextPainter::Layout TextPainter::layout(const std::vector<TextRun>& runs, const ScreenRect& rect, float alignX,
                                        float alignY, float scale, float defaultSize, bool wrap) const {
    Layout out;
    struct Line {
        size_t first = 0, end = 0;
        float width = 0, size = 0;
    };
    // Starts with one line, so empty text still gets the height of a default-sized line.
    std::vector<Line> lines(1);
    float x = 0;
    auto newLine = [&] {
        lines.back().end = out.pieces.size();
        lines.push_back(Line{out.pieces.size(), out.pieces.size(), 0, 0});
        x = 0;
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        float size = std::max(1.0f, (run.size > 0 ? run.size : defaultSize) * scale);
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                // The newline lends its run's size to the line it ends, so a blank line between
                // paragraphs is as tall as its own run.
                lines.back().size = std::max(lines.back().size, size);
                newLine();
                ++i;
                continue;
            }
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            std::string piece = t.substr(i, j - i);
            i = j;
            float w = measure(piece, size, run.bold && !space);
            bool lineEmpty = out.pieces.size() == lines.back().first;
            // This also applies after an explicit newline, while blanks that open the first line
            // are kept.
            if (space && lineEmpty && lines.size() > 1 && x == 0 && wrap) continue;  // no leading blank after a wrap
            // With a width of 100, a 60-pixel word, a 5-pixel blank and a 40-pixel word reach 105,
            // so the blank is dropped, the line closes at 60 and the second word starts the next
            // one. The half pixel absorbs rounding. A word too wide for an empty line stays whole
            // and overflows.
            if (!space && wrap && !lineEmpty && x + w > rect.width + 0.5f) {
                // Trailing blanks of the line do not count toward its width.
                while (out.pieces.size() > lines.back().first && out.pieces.back().text.find_first_not_of(' ') == std::string::npos) {
                    x -= out.pieces.back().width;
                    out.pieces.pop_back();
                }
                lines.back().width = x;
                newLine();
            }
            out.pieces.push_back(Piece{std::move(piece), r, x, 0, w, size});
            x += w;
            lines.back().width = x;
            lines.back().size = std::max(lines.back().size, size);
        }
    }
    lines.back().end = out.pieces.size();

    float lastSize = std::max(1.0f, defaultSize * scale);
    for (Line& l : lines) {
        if (l.size == 0) l.size = lastSize;  // an empty line keeps the height of the one before
        lastSize = l.size;
        out.height += l.size * kLineSpacing;
        out.width = std::max(out.width, l.width);
    }
    out.lines = int(lines.size());
    // An alignment of 0 is the top, 0.5 the middle and 1 the bottom: 40 pixels of text in a
    // 100-pixel box start 30 down when centred.
    float y = rect.y + (rect.height - out.height) * alignY;
    for (const Line& l : lines) {
        float lineH = l.size * kLineSpacing;
        float x0 = rect.x + (rect.width - l.width) * alignX;
        for (size_t p = l.first; p < l.end; ++p) {
            Piece& piece = out.pieces[p];
            // Until now x counted from the line's start. Baselines are taken at 0.8 of the size: a
            // 10-pixel piece on a 20-pixel line moves down 8, which puts both at 16.
            piece.x += x0;
            // Smaller runs sit on the line's baseline: their tops move down.
            piece.y = y + (l.size - piece.size) * 0.8f;
        }
        y += lineH;
    }
    return out;
}

void TextPainter::draw(ImDrawList& list, const Layout& layout, const std::vector<TextRun>& runs, float alpha) const {
    for (const Piece& p : layout.pieces) {
        // Blanks need no glyphs, as their width is already in the x of the pieces after them.
        if (p.text.find_first_not_of(' ') == std::string::npos) continue;
        const TextRun& run = runs[p.run];
        ImFont* font = fonts_.forSize(p.size);
        if (!font) continue;
        ImU32 col = toImColor(run.color, alpha);
        // Remembers where this piece's vertices begin, so the slant below covers both bold passes
        // but leaves earlier text alone.
        int firstVertex = list.VtxBuffer.Size;
        const char* b = p.text.c_str();
        const char* e = b + p.text.size();
        list.AddText(font, p.size, ImVec2(p.x, p.y), col, b, e);
        if (run.bold) list.AddText(font, p.size, ImVec2(p.x + boldOffset(p.size), p.y), col, b, e);
        if (run.italic) {
            // At size 20 the top edge lies 16 above the baseline and shifts 3.2 to the right,
            // while descenders shift left.
            float baseline = p.y + p.size * 0.8f;
            for (int v = firstVertex; v < list.VtxBuffer.Size; ++v)
                list.VtxBuffer[v].pos.x += (baseline - list.VtxBuffer[v].pos.y) * kItalicShear;
        }
    }
}

}  // namespace fps
