#pragma once
// Pixels read back from the framebuffer, top row first, and written as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace fps {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width × height × 4, row 0 at the top

    /// Reads the bound framebuffer (call before swapping); rows come from GL bottom-up and are flipped.
    static ScreenImage readFramebuffer(int width, int height);
    /// Reverses the row order in place (GL's origin is the bottom-left corner).
    void flipRows();
    /// Writes a PNG, creating missing parent folders; false with a reason on failure.
    bool writePng(const std::string& path, std::string& why) const;
    /// Loads a PNG (tests and tools); empty image with a reason on failure.
    static ScreenImage readPng(const std::string& path, std::string& why);

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace fps
