/*
 * Draws small scenes through the real renderer and checks the pixels that come back. A test
 * describes its scene as JSON through scene(), which loads it, then draw() returns an image that
 * is probed at single points or counted by colour. Most scenes use white ambient light, which
 * shows a shape's own colour unshaded, or black ambient, which leaves the lights alone to decide.
 * The expected places follow from the default image of 320 × 180, whose middle is (160, 90), and a
 * 60° field of view.
 */
#include <fmt/format.h>

#include "app/window/RenderSurface.h"

namespace fps::test {
namespace {

// A camera at the origin looking down +Z over a sky of #336699; objects as given.
class WorldRender : public RenderTest {
protected:
    // settings and camera are bare members without braces, and camera needs at least one because a
    // comma precedes it. cameraPose belongs to the object and must bring its own leading comma.
    // The ASSERT returns from this helper alone, so after a failed load the test still runs on to
    // its drawing.
    void scene(const std::string& objects, const std::string& settings = R"("sky": "#336699")",
               const std::string& camera = R"("fieldOfView": 60)", const std::string& cameraPose = "") {
        ASSERT_TRUE(loadScene(fmt::format(R"({{"settings": {{{}}}, "objects": [
            {{"name": "Cam", "tag": "MainCamera"{}, "components": [{{"class": "Camera", {}}}]}}{}{}]}})",
                                          settings, cameraPose, camera, objects.empty() ? "" : ", ", objects)));
    }
    // extra lands beside the position, at object level, so it suits a scale or rotation but not a
    // field of the Shape; it must begin with a comma.
    static std::string box(Vec3 p, const char* color = "#cc3333", const char* extra = "") {
        return fmt::format(R"({{"name": "Box", "position": [{}, {}, {}]{}, "components": [{{"class": "Shape", "color": "{}"}}]}})",
                           p.x, p.y, p.z, extra, color);
    }
};

TEST_F(WorldRender, ClearsToTheSceneSkyWithOrWithoutACamera) {
    scene("");
    ScreenImage img = draw();
    for (auto [x, y] : {std::pair{0, 0}, {319, 179}, {160, 90}}) EXPECT_TRUE(near(img.pixel(x, y), 0x33, 0x66, 0x99)) << describe(img.pixel(x, y));
    // The box stands in the middle of the picture on purpose: if shapes were drawn without a
    // camera, it would cover the pixel tested next.
    ASSERT_TRUE(loadScene(R"({"settings": {"sky": "#ff8000"}, "objects": [{"name": "Box", "position": [0, 0, 3], "components": [{"class": "Shape"}]}]})"));
    img = draw();
    EXPECT_TRUE(near(img.pixel(160, 90), 255, 128, 0)) << "no camera: only the sky, " << describe(img.pixel(160, 90));
}

TEST_F(WorldRender, FullAmbientShowsTheShapeColourExactly) {
    // An enabled light at intensity 0 means "dark on purpose": no default sun is added.
    scene(box({0, 0, 3}) + R"(, {"name": "Off", "components": [{"class": "Light", "intensity": 0}]})",
          R"("sky": "#000000", "ambient": "#ffffff")");
    ScreenImage img = draw();
    EXPECT_TRUE(near(img.pixel(160, 90), 0xcc, 0x33, 0x33)) << describe(img.pixel(160, 90));
}

// The light text starts with the value of "rotation" and has to close the component list and the
// object itself, since the test appends nothing after it.
struct LightCase {
    const char* name;
    const char* light;  ///< components of an object facing +Z (so it lights the face toward the camera)
    int r, g, b;
};
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

class WorldLighting : public WorldRender, public ::testing::WithParamInterface<LightCase> {};

TEST_P(WorldLighting, HonoursIntensityColourAndDirection) {
    const LightCase& c = GetParam();
    // The light object sits at z = 1 and the box's front face at 3 - 0.5 = 2.5, which gives the
    // 1.5 m that the point light cases count on. Direction matters to the directional cases and
    // position to the point ones.
    scene(box({0, 0, 3}, "#ffffff") + R"(, {"name": "Light", "position": [0, 0, 1], "rotation": )" + c.light,
          R"("sky": "#000000", "ambient": "#000000")");
    ScreenImage img = draw();
    EXPECT_TRUE(near(img.pixel(160, 90), c.r, c.g, c.b, 4)) << describe(img.pixel(160, 90));
}

// With a white box and no ambient the pixel is the light itself: 0.5 × 255 ≈ 128, 0.25 × 255 ≈ 64,
// 0.39 × 255 ≈ 100. The Disabled case adds a second, enabled light of intensity 0, because with no
// enabled light the default sun would brighten the face.
INSTANTIATE_TEST_SUITE_P(
    Lights, WorldLighting,
    ::testing::Values(
        LightCase{"Full", R"([0, 0, 0], "components": [{"class": "Light", "intensity": 1}]})", 255, 255, 255},
        LightCase{"Half", R"([0, 0, 0], "components": [{"class": "Light", "intensity": 0.5}]})", 128, 128, 128},
        LightCase{"Coloured", R"([0, 0, 0], "components": [{"class": "Light", "color": [1, 0.25, 0, 1]}]})", 255, 64, 0},
        LightCase{"FromBehindTheBox", R"([0, 180, 0], "components": [{"class": "Light"}]})", 0, 0, 0},
        LightCase{"Disabled", R"([0, 0, 0], "components": [{"class": "Light", "enabled": false}, {"class": "Light", "intensity": 0}]})", 0, 0, 0},
        // A point light 1.5 m from the face with a 4 m range: (1 - 1.5/4)² ≈ 0.39 of its intensity.
        LightCase{"PointInRange", R"([0, 0, 0], "components": [{"class": "Light", "type": "point", "range": 4}]})", 100, 100, 100},
        LightCase{"PointOutOfRange", R"([0, 0, 0], "components": [{"class": "Light", "type": "point", "range": 0.9}]})", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRender, WorldAxesLandWhereTheCameraLooks) {
    // +X is right and +Y up on screen; a mirrored view matrix would swap these.
    scene(box({1.5f, 0, 5}, "#ff0000") + "," + box({0, 1.2f, 5}, "#00ff00") + "," + box({0, 0, -5}, "#0000ff"),
          R"("sky": "#000000", "ambient": "#ffffff")");
    ScreenImage img = draw();
    int redLeft = 0, redRight = 0, greenTop = 0, greenBottom = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const auto* p = img.pixel(x, y);
            // Row 0 is the top of the image, so a small y means up. The red box spans x from 1 to
            // 2 and the green one y from 0.7 to 1.7, so neither touches the middle line and the
            // opposite half must count exactly 0.
            if (near(p, 255, 0, 0, 20)) (x < img.width / 2 ? redLeft : redRight)++;
            if (near(p, 0, 255, 0, 20)) (y < img.height / 2 ? greenTop : greenBottom)++;
        }
    EXPECT_GT(redRight, 100);
    EXPECT_EQ(redLeft, 0);
    EXPECT_GT(greenTop, 100);
    EXPECT_EQ(greenBottom, 0);
    EXPECT_EQ(count(img, 0, 0, 255), 0) << "the box behind the camera showed";
}

TEST_F(WorldRender, CameraPoseAndFieldOfViewFrameTheShot) {
    const std::string ambient = R"("sky": "#000000", "ambient": "#ffffff")";
    scene(box({0, 0, 6}, "#ff0000"), ambient, R"("fieldOfView": 60)");
    int wide = count(draw(), 255, 0, 0);
    scene(box({0, 0, 6}, "#ff0000"), ambient, R"("fieldOfView": 30)");
    int narrow = count(draw(), 255, 0, 0);
    // Area grows with (tan 30° / tan 15°)² ≈ 4.3.
    EXPECT_GT(narrow, wide * 3);
    EXPECT_LT(narrow, wide * 6);
    scene(box({0, 0, 6}, "#ff0000"), ambient, R"("fieldOfView": 60)", R"(, "rotation": [0, 180, 0])");
    EXPECT_EQ(count(draw(), 255, 0, 0), 0) << "turned around, the camera still saw the box";
}

TEST_F(WorldRender, HiddenShapesAreNotDrawnAndNearerOnesHideFarther) {
    // The nearer box comes first in the scene, so painting in scene order would let the red one
    // cover it; the depth test has to prevent that. The inactive blue box at z = 2 would hide
    // both.
    scene(box({0, 0, 4}, "#00ff00", R"(, "scale": [0.5, 0.5, 0.5])") + "," + box({0, 0, 8}, "#ff0000", R"(, "scale": [3, 3, 1])") +
              R"(, {"name": "Gone", "active": false, "position": [0, 0, 2], "components": [{"class": "Shape", "color": "#0000ff"}]})",
          R"("sky": "#000000", "ambient": "#ffffff")");
    ScreenImage img = draw();
    EXPECT_TRUE(near(img.pixel(160, 90), 0, 255, 0)) << describe(img.pixel(160, 90));
    // The green face reaches about 10 px from the middle (0.25 m at 3.75 m) and the red one about
    // 31 px (1.5 m at 7.5 m), so 25 px to the side is red alone.
    EXPECT_TRUE(near(img.pixel(160 + 25, 90), 255, 0, 0)) << describe(img.pixel(185, 90));
    EXPECT_EQ(count(img, 0, 0, 255), 0);
}

TEST_F(WorldRender, TransparentShapesBlendOverWhatIsBehind) {
    scene(box({0, 0, 8}, "#ff0000", R"(, "scale": [4, 4, 1])") +
              R"(, {"name": "Glass", "position": [0, 0, 4], "components": [{"class": "Shape", "color": [0, 0, 1, 0.5]}]})",
          R"("sky": "#000000", "ambient": "#ffffff")");
    ScreenImage img = draw();
    // Half of blue over red gives 0.5 × 255 ≈ 128 in both channels.
    EXPECT_TRUE(near(img.pixel(160, 90), 128, 0, 128, 4)) << describe(img.pixel(160, 90));
}

TEST_F(WorldRender, AThousandShapesAllReachTheScreen) {
    // Instancing must not drop instances past a buffer's first size: a grid of 40 × 25 boxes.
    std::string objects;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 25; ++j)
            objects += fmt::format(R"({}{{"name": "B{}_{}", "position": [{}, {}, 30], "scale": [0.6, 0.6, 0.6], "components": [{{"class": "Shape", "color": "#ffffff"}}]}})",
                                   objects.empty() ? "" : ",", i, j, (i - 19.5f) * 1.0f, (j - 12) * 1.0f);
    // Lit head-on only, so the boxes' sides stay black and neighbours do not merge.
    scene(objects + R"(, {"name": "Sun", "components": [{"class": "Light"}]})", R"("sky": "#000000", "ambient": "#000000")");
    // At this size a metre at the boxes' distance is about 10.5 px, so a 0.6 m box is some 6 px
    // wide with a gap of 4 px, enough to tell neighbours apart.
    ScreenImage img = draw(640, 360);
    // Count separate boxes along the middle row and column.
    int across = 0, down = 0;
    // Row 12 sits on the horizon; column 20 is centred half a metre right of the middle (~5 px).
    for (int x = 1; x < img.width; ++x) across += near(img.pixel(x, 180), 255, 255, 255) && !near(img.pixel(x - 1, 180), 255, 255, 255);
    // A box is counted where white begins, that is where the pixel before it is not white.
    // Starting at 1 keeps that earlier pixel inside the image.
    for (int y = 1; y < img.height; ++y) down += near(img.pixel(325, y), 255, 255, 255) && !near(img.pixel(325, y - 1), 255, 255, 255);
    EXPECT_EQ(across, 40);
    EXPECT_EQ(down, 25);
}

}  // namespace
}  // namespace fps::test
