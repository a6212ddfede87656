#pragma once
// DejaVu Sans rasterised at a ladder of pixel sizes in one Dear ImGui atlas; text of any size is
// drawn from the next larger one, scaled down, so it stays sharp. Bold and italic are drawn from
// the regular face (a second offset pass, a shear), which keeps the atlas small.
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace fps {

class UiFonts {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// Adds the ladder to the atlas (ImGui's built-in font stands in when DejaVu is missing).
    void load(ImFontAtlas& atlas);
    /// The face to draw text of this pixel size with.
    ImFont* forSize(float pixelSize) const;
    bool usingDejaVu() const { return dejaVu_; }

private:
    std::vector<std::pair<float, ImFont*>> fonts_;  ///< by pixel size, ascending
    bool dejaVu_ = false;
};

}  // namespace fps
