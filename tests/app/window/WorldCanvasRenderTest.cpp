/*
 * Renders a world-space canvas on a real GL surface and judges it by its pixels: where it lands,
 * how large it is, when it is hidden and what covers it. The fixture sets up a camera and one red
 * bar; each test places the bar, draws at 640×360, then measures the red with redBox() or count().
 * Drawing also refreshes the canvas's placement and the renderer's hit list, so tests read those
 * afterwards.
 */
#include <fmt/format.h>

#include "app/window/RenderSurface.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/view/Camera.h"

namespace fps::test {
namespace {

// A black sky seen from the origin along +Z (60° tall view), a world-space canvas of 100×20 units,
// one metre wide, painted red, at 640×360 (screen canvases at half scale: bounds 0.175..0.75 px/unit).
class WorldCanvasRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SceneObject* cam = world.createObject("Cam");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->background = Color{0, 0, 0, 1};
        bar = world.createObject("Bar");
        canvas = bar->addComponent<Canvas>();
        canvas->worldSpace = true;
        canvas->referenceWidth = 100;
        canvas->referenceHeight = 20;
        bar->addComponent<Image>()->color = Color{1, 0, 0, 1};
    }
    /// The red pixels' bounding box: x0, y0, x1, y1 (exclusive); x1 == 0 when there are none.
    static std::array<int, 4> redBox(const ScreenImage& img) {
        // Starts inverted, so the first red pixel sets all four edges; a lone pixel at (3, 4)
        // gives {3, 4, 4, 5}.
        std::array<int, 4> b{img.width, img.height, 0, 0};
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (near(img.pixel(x, y), 255, 0, 0, 12)) {
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
                }
        return b;
    }
    SceneObject* bar = nullptr;
    Canvas* canvas = nullptr;
};

struct PlaceCase {
    const char* name;
    Vec3 at;
    float cx, cy, width;  ///< expected centre and width in pixels
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class WorldCanvasPlaces : public WorldCanvasRender, public ::testing::WithParamInterface<PlaceCase> {};

// At (1, 0.5, 5) a metre spans 62.4 px, so the centre is 320 + 62.4 by 180 - 31.2. At z = 30 the
// scale would be 0.104 px per unit, so the lower bound 0.175 gives 17.5 px; at z = 0.5 it would be
// 6.2, and the upper bound 0.75 gives 75 px.
TEST_P(WorldCanvasPlaces, DrawsWhereItsObjectProjects) {
    const PlaceCase& c = GetParam();
    bar->setPosition(c.at);
    ScreenImage img = draw(640, 360);
    auto b = redBox(img);
    ASSERT_GT(b[2], 0) << "nothing drawn";
    EXPECT_NEAR((b[0] + b[2]) * 0.5f, c.cx, 1.5f);
    EXPECT_NEAR((b[1] + b[3]) * 0.5f, c.cy, 1.5f);
    EXPECT_NEAR(float(b[2] - b[0]), c.width, 2.0f);
    EXPECT_NEAR(float(b[3] - b[1]), c.width / 5.0f, 2.0f) << "keeps its shape";
}

// focal 1/tan 30° = 1.732: at z m a metre is 1.732·180/z px; the centre moves by x·focal/aspect/z.
INSTANTIATE_TEST_SUITE_P(Cases, WorldCanvasPlaces,
                         ::testing::Values(PlaceCase{"AheadRightAndUp", {1, 0.5f, 5}, 382.4f, 148.8f, 62.4f},
                                           PlaceCase{"FartherIsSmaller", {0, 0, 10}, 320, 180, 31.2f},
                                           PlaceCase{"CloseUpIsBounded", {0, 0, 0.5f}, 320, 180, 75},
                                           PlaceCase{"FarOffStaysReadable", {0, 0, 30}, 320, 180, 17.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldCanvasRender, NotDrawnBehindTheCameraOrBeyondItsDistance) {
    // Two places behind the camera, then one in front but past the default maxDistance.
    for (Vec3 at : {Vec3(0, 0, -5), Vec3(0.5f, 0.2f, -0.5f), Vec3(0, 0, 41)}) {
        bar->setPosition(at);
        ScreenImage img = draw(640, 360);
        EXPECT_EQ(count(img, 255, 0, 0), 0) << at.x << "," << at.y << "," << at.z;
        EXPECT_FALSE(canvas->worldPlacement().visible);
    }
    // The bar still stands at z = 41 from the loop, so only the reach changes. The draw below
    // recomputes the placement.
    canvas->maxDistance = 60;
    draw(640, 360);
    EXPECT_TRUE(canvas->worldPlacement().visible) << "within a longer reach";
}

TEST_F(WorldCanvasRender, TakesNoClicksAndDrawsUnderTheScreen) {
    bar->setPosition(Vec3(0, 0, 5));
    SceneObject* hud = world.createObject("HUD");
    hud->addComponent<Canvas>()->sortOrder = -5;  // even a lower sort order goes over the world's
    SceneObject* spot = world.createObject("Spot", hud);
    spot->addComponent<UiRect>()->size = Vec2(20, 20);
    spot->addComponent<Image>()->color = Color{0, 1, 0, 1};
    // Kept by the test because a renderer made inside draw() is destroyed on return, and its hit
    // list with it.
    auto renderer = RenderSurface::get().makeRenderer();
    ScreenImage img = RenderSurface::get().draw(world, 640, 360, renderer.get());
    EXPECT_TRUE(near(img.pixel(320, 180), 0, 255, 0)) << describe(img.pixel(320, 180));
    // The bar is about 62 by 12 px and the spot 10 by 10, so several hundred red pixels remain.
    EXPECT_GT(count(img, 255, 0, 0), 100) << "the bar shows round the spot";
    const auto& hits = renderer->interface().state().hits;
    // The bar's Image adds no entry, though it was drawn.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object.get(), spot);
}

}  // namespace
}  // namespace fps::test
