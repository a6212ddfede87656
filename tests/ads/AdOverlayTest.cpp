/*
 * Checks the overlay's layout functions, which work out rectangles from a screen size alone, so no
 * world or ad network is needed.
 */
#include <gtest/gtest.h>

#include "platform/AdOverlay.h"

namespace fps::test {
namespace {

// Where banners sit on a 1280×720 screen: a 320×50 unit scaled by 1.5, a smart banner across.
TEST(AdOverlayLayout, BannersSitAtTheirPositions) {
    struct Case {
        AdScreenPosition position;
        bool fullWidth;
        AdRect want;
    };
    // The unit is 480 by 75 after scaling. Centred, x is (1280 - 480) / 2 = 400; at the right edge
    // it is 1280 - 480 = 800; at the bottom y is 720 - 75 = 645.
    const Case cases[] = {
        {AdScreenPosition::Bottom, false, {400, 645, 480, 75}},   {AdScreenPosition::Top, false, {400, 0, 480, 75}},
        {AdScreenPosition::TopLeft, false, {0, 0, 480, 75}},      {AdScreenPosition::BottomRight, false, {800, 645, 480, 75}},
        {AdScreenPosition::Center, false, {400, 322.5f, 480, 75}}, {AdScreenPosition::Bottom, true, {0, 645, 1280, 75}},
    };
    for (const Case& c : cases) {
        AdBannerSlot slot;
        slot.position = c.position;
        slot.fullWidth = c.fullWidth;
        AdRect r = AdOverlay::bannerRect(slot, 1280, 720);
        EXPECT_FLOAT_EQ(r.x, c.want.x) << int(c.position);
        EXPECT_FLOAT_EQ(r.y, c.want.y) << int(c.position);
        EXPECT_FLOAT_EQ(r.width, c.want.width) << int(c.position);
        EXPECT_FLOAT_EQ(r.height, c.want.height) << int(c.position);
    }
}

TEST(AdOverlayLayout, TheCloseButtonIsOnScreenTopRight) {
    AdRect c = AdOverlay::closeButtonRect(1280, 720);
    // The bounds are the screen's midlines, so the button may change size or margin as long as it
    // stays in the top right quarter.
    EXPECT_GT(c.x, 640);
    EXPECT_LT(c.y, 360);
    EXPECT_LE(c.x + c.width, 1280);
    EXPECT_TRUE(c.contains(c.x + c.width / 2, c.y + c.height / 2));
    EXPECT_FALSE(c.contains(c.x - 1, c.y));
}

}  // namespace
}  // namespace fps::test
