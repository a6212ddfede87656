#include <fmt/format.h>

#include "app/window/RenderSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kits/shine/ShineEffect.h"

namespace fps::test {
namespace {

// A dark blue button image, 200×100 units in the middle of the canvas, drawn at 1280×720, with a
// shine that takes one second to cross and never pauses.
class ShineRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ShineEffect::staticClass();
        ASSERT_TRUE(loadScene(R"({"settings": {"sky": "#000000"}, "objects": [
            {"name": "UI", "components": [{"class": "Canvas"}], "children": [
              {"name": "Button", "components": [{"class": "UiRect", "size": [200, 100]},
                {"class": "Image", "color": "#202060"},
                {"class": "ShineEffect", "duration": 1, "pause": 0, "bandWidth": 0.25, "slant": 0,
                 "color": [1, 1, 1, 0.8]}]}]}]})"));
        shine = world.findObject("/UI/Button")->getComponent<ShineEffect>();
        step();
        stepSeconds(0.5 - kDt);  // half way across: the band's centre line is on the image's centre
    }
    int brightness(const ScreenImage& img, int x, int y) {
        const auto* p = img.pixel(x, y);
        return p[0] + p[1] + p[2];
    }
    ShineEffect* shine = nullptr;
};

TEST_F(ShineRender, ABandBrightensTheImageWhereItIsAndNowhereElse) {
    ScreenImage img = draw(1280, 720);
    EXPECT_TRUE(near(img.pixel(560, 360), 0x20, 0x20, 0x60, 4)) << "left of the band: " << describe(img.pixel(560, 360));
    EXPECT_GT(brightness(img, 640, 360), brightness(img, 560, 360) + 300) << describe(img.pixel(640, 360));
    EXPECT_TRUE(near(img.pixel(640, 300), 0, 0, 0, 2)) << "clipped to the image: " << describe(img.pixel(640, 300));
}

TEST_F(ShineRender, MovesInRealTimeAndADisabledShineDrawsNothing) {
    world.time().timeScale = 0.0f;
    stepSeconds(0.2);
    ScreenImage moved = draw(1280, 720);
    // Seven tenths across: the centre line is at 690 px.
    EXPECT_GT(brightness(moved, 690, 360), brightness(moved, 600, 360) + 300) << "the band went on while time stood";
    shine->setEnabled(false);
    ScreenImage off = draw(1280, 720);
    EXPECT_TRUE(near(off.pixel(690, 360), 0x20, 0x20, 0x60, 4)) << describe(off.pixel(690, 360));
}

}  // namespace
}  // namespace fps::test
