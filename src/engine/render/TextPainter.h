#pragma once
// Lays out styled text runs in a rectangle and draws them into a Dear ImGui draw list: words wrap at
// the rectangle's width, "\n" breaks lines, runs of different sizes share a baseline, and the block
// is aligned inside the rectangle (0 left/top … 1 right/bottom). Text may overflow below.
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/ScreenRect.h"

struct ImDrawList;

namespace fps {

class UiFonts;

class TextPainter {
public:
    /// Line height as a multiple of the font's pixel size.
    static constexpr float kLineSpacing = 1.17f;

    struct Piece {
        std::string text;
        size_t run = 0;
        float x = 0, y = 0;  ///< top-left in pixels
        float width = 0;
        float size = 0;      ///< pixels
    };
    struct Layout {
        std::vector<Piece> pieces;
        float width = 0, height = 0;  ///< of the whole block
        int lines = 0;
    };

    explicit TextPainter(const UiFonts& fonts) : fonts_(fonts) {}

    /// Places the runs; sizes are the runs' sizes (or `defaultSize`) times `scale`, in pixels.
    Layout layout(const std::vector<TextRun>& runs, const ScreenRect& rect, float alignX, float alignY, float scale,
                  float defaultSize, bool wrap = true) const;
    /// Draws a layout made from the same runs; `alpha` multiplies every run's alpha.
    void draw(ImDrawList& list, const Layout& layout, const std::vector<TextRun>& runs, float alpha) const;
    /// Width in pixels of a text on one line at a pixel size.
    float measure(const std::string& text, float size, bool bold = false) const;

private:
    const UiFonts& fonts_;
};

}  // namespace fps
