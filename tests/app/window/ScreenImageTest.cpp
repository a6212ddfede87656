/*
 * Checks that images flip by rows, survive a PNG write and read byte for byte, and report failures
 * in text, using a small gradient whose pixels reveal their own column and row.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ScreenImage.h"

namespace fps::test {
namespace {

// Red holds x * 10 and green y * 20, so pixel (2, 3) is (20, 60, 7, 255). Bytes wrap beyond column
// 25 or row 12.
ScreenImage gradient(int w, int h) {
    ScreenImage img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.rgba.insert(img.rgba.end(), {std::uint8_t(x * 10), std::uint8_t(y * 20), 7, 255});
    return img;
}

TEST(ScreenImage, FlipRowsReversesRowOrderForEvenAndOddHeights) {
    // With 5 rows the middle one, row 2, keeps its green of 40.
    for (int h : {1, 4, 5}) {
        ScreenImage img = gradient(3, h);
        img.flipRows();
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(img.pixel(2, y)[1], std::uint8_t((h - 1 - y) * 20)) << "height " << h << " row " << y;
            EXPECT_EQ(img.pixel(2, y)[0], 20);
        }
    }
}

TEST(ScreenImage, PngRoundTripsAndCreatesFolders) {
    auto dir = std::filesystem::temp_directory_path() / "fps_screenimage_test" / "nested";
    // Starts without either folder, so the write has to create both levels.
    std::filesystem::remove_all(dir.parent_path());
    std::string path = (dir / "shot.png").string();
    ScreenImage img = gradient(7, 5);
    std::string why;
    ASSERT_TRUE(img.writePng(path, why)) << why;
    ScreenImage back = ScreenImage::readPng(path, why);
    ASSERT_EQ(back.width, 7);
    ASSERT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, img.rgba);
    std::filesystem::remove_all(dir.parent_path());
}

TEST(ScreenImage, FailuresSayWhy) {
    std::string why;
    EXPECT_FALSE(ScreenImage{}.writePng("/tmp/never.png", why));
    EXPECT_NE(why.find("empty"), std::string::npos);
    // Cleared so that the earlier message can't satisfy the next check.
    why.clear();
    EXPECT_FALSE(gradient(2, 2).writePng("/proc/no_such_dir/shot.png", why));
    EXPECT_NE(why.find("/proc/no_such_dir"), std::string::npos) << why;
    why.clear();
    EXPECT_TRUE(ScreenImage::readPng("/nonexistent/shot.png", why).empty());
    EXPECT_NE(why.find("/nonexistent/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace fps::test
