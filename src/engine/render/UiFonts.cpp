/*
 * Loads one face per ladder size into the atlas and hands out the smallest one that is large
 * enough, so load has to run before forSize.
 */
#include "engine/render/UiFonts.h"

#include <filesystem>

#include <imgui.h>

namespace fps {

namespace {

constexpr float kSizes[] = {14, 20, 28, 40, 56, 80};
// Latin-1, general punctuation, currency signs, arrows, geometric shapes (▼ ● ■), misc symbols (★).
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF,
                               0x25A0, 0x25FF, 0x2600, 0x26FF, 0};

}  // namespace

void UiFonts::load(ImFontAtlas& atlas) {
    dejaVu_ = std::filesystem::exists(kFontPath);
    for (float size : kSizes) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        ImFont* f = dejaVu_ ? atlas.AddFontFromFileTTF(kFontPath, size, &cfg, kRanges) : nullptr;
        // One failed load clears dejaVu_, so the remaining sizes go straight to the built-in font.
        if (!f) {
            dejaVu_ = false;
            cfg.SizePixels = size;
            f = atlas.AddFontDefault(&cfg);
        }
        fonts_.emplace_back(size, f);
    }
}

// Relies on ascending order: 21 gives the 28 face, and anything above 80 gets the 80 face, scaled
// up.
ImFont* UiFonts::forSize(float pixelSize) const {
    for (auto& [size, font] : fonts_)
        if (size >= pixelSize) return font;
    return fonts_.empty() ? nullptr : fonts_.back().second;
}

}  // namespace fps
