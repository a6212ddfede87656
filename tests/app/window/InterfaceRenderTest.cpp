/*
 * Draws interface scenes into an image and checks single pixels, pixel counts or the bounding box
 * of text. The scenes are JSON put together from small pieces, and the expected pixels follow from
 * the layout: a reference of 1280×720 units with y up, drawn at 640×360, so one pixel is two
 * units. The sky is black, so a pixel that nothing covers reads black. Colours are compared with a
 * tolerance, since filtering and blending do not land on exact values.
 */
#include <fmt/format.h>

#include "app/window/RenderSurface.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace fps::test {
namespace {

// Canvases over a black sky, drawn at 640×360 unless a test says otherwise (half the reference).
class InterfaceRender : public RenderTest {
protected:
    // The canvas argument replaces the whole canvas component. more is pasted right after the UI
    // object, so it has to begin with a comma when it adds further objects.
    void ui(const std::string& children, const std::string& canvas = R"({"class": "Canvas"})", const std::string& more = "") {
        ASSERT_TRUE(loadScene(fmt::format(R"({{"settings": {{"sky": "#000000"}}, "objects": [
            {{"name": "UI", "components": [{}], "children": [{}]}}{}]}})",
                                          canvas, children, more)));
    }
    /// An object with a rectangle (anchors, pivot, size, position) and more components.
    static std::string widget(const char* name, const char* rect, const std::string& components, const std::string& children = "") {
        // Components may be empty here, for a bare rectangle, so their comma is written only when
        // something follows.
        return fmt::format(R"({{"name": "{}", "components": [{{"class": "UiRect", {}}}{}{}]{}}})", name, rect,
                           components.empty() ? "" : ", ", components,
                           children.empty() ? "" : R"(, "children": [)" + children + "]");
    }
    // Without anchors given the square sits in the middle, covering x 270 to 370 and y 130 to 230.
    static constexpr const char* kCentre200 = R"("size": [200, 200])";  // 100 px square at 640×360
    static bool black(const std::uint8_t* p) { return near(p, 0, 0, 0, 2); }
};

// The right and bottom edges are exclusive, so width times height gives the pixel count: (640 -
// 540) × (50 - 0) = 5000.
struct AnchorCase {
    int width, height;
    int x0, y0, x1, y1;  ///< expected pixel rectangle of the top-right 200×100 widget
};
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << std::to_string(c.width) + "x" + std::to_string(c.height); }

class InterfaceAnchors : public InterfaceRender, public ::testing::WithParamInterface<AnchorCase> {};

// Samples just inside two opposite corners and just outside two edges, then counts the red pixels.
// The count catches a rectangle that has the right corners but gaps or extra pixels elsewhere.
TEST_P(InterfaceAnchors, PlaceWidgetsAndScaleWithTheWindow) {
    const AnchorCase& c = GetParam();
    ui(widget("Corner", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [200, 100])",
              R"({"class": "Image", "color": "#ff0000"})"));
    ScreenImage img = draw(c.width, c.height);
    EXPECT_TRUE(near(img.pixel(c.x0 + 1, c.y0 + 1), 255, 0, 0)) << describe(img.pixel(c.x0 + 1, c.y0 + 1));
    EXPECT_TRUE(near(img.pixel(c.x1 - 2, c.y1 - 2), 255, 0, 0)) << describe(img.pixel(c.x1 - 2, c.y1 - 2));
    EXPECT_TRUE(black(img.pixel(c.x0 - 2, c.y0 + 1)));
    EXPECT_TRUE(black(img.pixel(c.x1 - 2, c.y1 + 2)));
    EXPECT_EQ(count(img, 255, 0, 0, 2), (c.x1 - c.x0) * (c.y1 - c.y0));
}

// The expected sizes follow the smaller of width / 1280 and height / 720. At 960×360 that is 0.5,
// so the widget is 100 × 50 px and starts at x 860. At 320×360 the width decides with 0.25, which
// gives 50 × 25 px starting at x 270.
INSTANTIATE_TEST_SUITE_P(Windows, InterfaceAnchors,
                         ::testing::Values(AnchorCase{640, 360, 540, 0, 640, 50}, AnchorCase{1280, 720, 1080, 0, 1280, 100},
                                           // Wider than 16:9: the height sets the scale, the corner stays a corner.
                                           AnchorCase{960, 360, 860, 0, 960, 50},
                                           AnchorCase{320, 360, 270, 0, 320, 25}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

TEST_F(InterfaceRender, AnchoredPositionMovesFromTheAnchor) {
    ui(widget("Off", R"("size": [100, 100], "anchoredPosition": [100, 50])", R"({"class": "Image", "color": "#00ff00"})"));
    // The centre lands at (740, 410) units, which is x 370 and, counted from the top, y (720 -
    // 410) / 2 = 155. The square therefore spans x 345 to 395 and y 130 to 180, and the samples
    // sit just inside and just outside its corners.
    ScreenImage img = draw(640, 360);
    // Canvas centre (640, 360) + (100, 50) in units, y up; half scale; 50 px square.
    EXPECT_TRUE(near(img.pixel(346, 131), 0, 255, 0));
    EXPECT_TRUE(near(img.pixel(393, 178), 0, 255, 0));
    EXPECT_TRUE(black(img.pixel(343, 131)));
    EXPECT_TRUE(black(img.pixel(346, 128)));
}

// The canvas with the lower sort order comes later in the scene, so the test would fail if
// canvases were drawn in file order.
TEST_F(InterfaceRender, LaterSiblingsAndHigherSortOrdersDrawOnTop) {
    ui(widget("Under", kCentre200, R"({"class": "Image", "color": "#ff0000"})") + "," +
           widget("Over", R"("size": [100, 100])", R"({"class": "Image", "color": "#0000ff"})"),
       R"({"class": "Canvas", "sortOrder": 5})",
       R"(, {"name": "Behind", "components": [{"class": "Canvas", "sortOrder": 1}], "children": [)" +
           widget("Full", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])", R"({"class": "Image", "color": "#00ff00"})") + "]}");
    ScreenImage img = draw(640, 360);
    // The middle shows the later sibling, 50 px wide from 295 to 345. At 280 the sample is past it
    // but still on the red square, and the corner pixel belongs to the other canvas.
    EXPECT_TRUE(near(img.pixel(320, 180), 0, 0, 255)) << describe(img.pixel(320, 180));
    EXPECT_TRUE(near(img.pixel(320 - 40, 180), 255, 0, 0)) << describe(img.pixel(280, 180));
    EXPECT_TRUE(near(img.pixel(5, 5), 0, 255, 0)) << "the lower canvas is behind, not gone";
}

TEST_F(InterfaceRender, InactiveObjectsAndDisabledImagesAreNotDrawn) {
    // The first object is written out by hand because widget() cannot set active on the object.
    // The second stays active and switches off just its image component.
    ui(R"({"name": "Off", "active": false, "components": [{"class": "UiRect", "size": [200, 200]}, {"class": "Image", "color": "#ff0000"}]},)" +
       widget("Disabled", kCentre200, R"({"class": "Image", "color": "#00ff00", "enabled": false})"));
    ScreenImage img = draw(640, 360);
    EXPECT_EQ(count(img, 255, 0, 0), 0);
    EXPECT_EQ(count(img, 0, 255, 0), 0);
}

TEST_F(InterfaceRender, SpritesShowUprightAndTinted) {
    ui(widget("Pic", R"("size": [200, 200])", R"({"class": "Image"})") + "," +
       widget("Dim", R"("size": [200, 200], "anchoredPosition": [300, 0])", R"({"class": "Image", "color": [0.5, 0.5, 0.5, 1]})"));
    // The sprite is made in code and given to the images after loading, so the test needs no
    // picture file. Both images share the one object.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "quadrants";
    sprite->width = 2;
    sprite->height = 2;
    sprite->rgba = {255, 0, 0, 255, 0, 255, 0, 255,      // top row: red, green
                    0, 0, 255, 255, 255, 255, 255, 255};  // bottom row: blue, white
    for (const char* path : {"/UI/Pic", "/UI/Dim"}) world.findObject(path)->getComponent<Image>()->sprite = sprite;
    ScreenImage img = draw(640, 360);
    // 100 px square centred at (320, 180): sample the middle of each quadrant (linear filtering blends edges).
    EXPECT_TRUE(near(img.pixel(285, 145), 255, 0, 0, 40)) << describe(img.pixel(285, 145));
    // Each sample is 35 px from the middle on both axes. The two texels of a row have their
    // centres 25 px from it, so the samples lie beyond them, where the neighbour mixes in least.
    EXPECT_TRUE(near(img.pixel(355, 145), 0, 255, 0, 40)) << describe(img.pixel(355, 145));
    EXPECT_TRUE(near(img.pixel(285, 215), 0, 0, 255, 40)) << describe(img.pixel(285, 215));
    EXPECT_TRUE(near(img.pixel(355, 215), 255, 255, 255, 40)) << describe(img.pixel(355, 215));
    // The second image is 300 units, or 150 px, to the right. Its tint multiplies the sprite:
    // white × 0.5 gives 128.
    EXPECT_TRUE(near(img.pixel(355 + 150, 215), 128, 128, 128, 25)) << describe(img.pixel(505, 215));
}

// Lists points that must be white and points that must be black. Either list may be empty, and its
// loop then checks nothing.
struct FillCase {
    const char* name;
    const char* method;
    float amount;
    std::vector<std::pair<float, float>> filled, empty;  ///< fractions of the widget, from its top-left
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class InterfaceFills : public InterfaceRender, public ::testing::WithParamInterface<FillCase> {};

TEST_P(InterfaceFills, ShowOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    ui(widget("Bar", R"("size": [400, 400])",
              fmt::format(R"({{"class": "Image", "color": "#ffffff", "fillMethod": "{}", "fillAmount": {}}})", c.method, c.amount)));
    ScreenImage img = draw(640, 360);
    // A 200 px square at (220, 80).
    for (auto [fx, fy] : c.filled) {
        // Turns a fraction into a pixel with y counted downward: 0.5, 0.95 is pixel (320, 270),
        // near the bottom edge.
        const auto* p = img.pixel(220 + int(fx * 200), 80 + int(fy * 200));
        EXPECT_TRUE(near(p, 255, 255, 255)) << "at " << fx << ", " << fy << " " << describe(p);
    }
    for (auto [fx, fy] : c.empty) {
        const auto* p = img.pixel(220 + int(fx * 200), 80 + int(fy * 200));
        EXPECT_TRUE(black(p)) << "at " << fx << ", " << fy << " " << describe(p);
    }
}

// The points sit close to the expected edge. A vertical fill of 0.3 starts at 0.7 from the top, so
// 0.75 is filled and 0.65 is not. Radial fills begin at the top and run clockwise: a quarter
// covers the top right, and three quarters leave just the top left empty. With the method none, an
// amount of 0.1 must still show the whole picture.
INSTANTIATE_TEST_SUITE_P(
    Methods, InterfaceFills,
    ::testing::Values(FillCase{"HorizontalHalf", "horizontal", 0.5f, {{0.1f, 0.5f}, {0.45f, 0.9f}}, {{0.55f, 0.5f}, {0.9f, 0.1f}}},
                      FillCase{"VerticalFromTheBottom", "vertical", 0.3f, {{0.5f, 0.95f}, {0.1f, 0.75f}}, {{0.5f, 0.65f}, {0.5f, 0.1f}}},
                      FillCase{"RadialQuarterIsTopRight", "radial360", 0.25f, {{0.75f, 0.25f}, {0.95f, 0.05f}},
                               {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
                      FillCase{"RadialThreeQuarters", "radial360", 0.75f, {{0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}},
                               {{0.25f, 0.25f}, {0.05f, 0.05f}}},
                      FillCase{"Empty", "horizontal", 0.0f, {}, {{0.05f, 0.5f}, {0.5f, 0.5f}}},
                      FillCase{"NoneIgnoresTheAmount", "none", 0.1f, {{0.9f, 0.9f}, {0.1f, 0.1f}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceRender, ColourAlphaAndFadeAlphaBlend) {
    // White over black makes the alpha directly readable: 0.5 × 255 is about 128 and 0.25 × 255
    // about 64. One widget sets it through the colour's fourth value, the other through the
    // separate alpha field, so both ways are covered.
    ui(widget("Half", R"("size": [200, 200], "anchoredPosition": [-300, 0])", R"({"class": "Image", "color": [1, 1, 1, 0.5]})") + "," +
       widget("Faded", kCentre200, R"({"class": "Image", "color": "#ffffff", "alpha": 0.25})"));
    ScreenImage img = draw(640, 360);
    EXPECT_TRUE(near(img.pixel(170, 180), 128, 128, 128, 3)) << describe(img.pixel(170, 180));
    EXPECT_TRUE(near(img.pixel(320, 180), 64, 64, 64, 3)) << describe(img.pixel(320, 180));
}

TEST_F(InterfaceRender, ButtonsLookPressedAndDisabled) {
    ui(widget("Normal", R"("size": [200, 200], "anchoredPosition": [-300, 0])", R"({"class": "Image", "color": "#ffffff"}, {"class": "Button"})") + "," +
       widget("Held", kCentre200, R"({"class": "Image", "color": "#ffffff"}, {"class": "Button"})") + "," +
       widget("Off", R"("size": [200, 200], "anchoredPosition": [300, 0])", R"({"class": "Image", "color": "#ffffff"}, {"class": "Button", "interactable": false})"));
    // Set directly on the component, as no input takes part in these tests. The image is white, so
    // the pixel shows the button's own tint: 0.78 × 255 is about 199.
    world.findObject("/UI/Held")->getComponent<Button>()->pressed = true;
    ScreenImage img = draw(640, 360);
    EXPECT_TRUE(near(img.pixel(170, 180), 255, 255, 255)) << describe(img.pixel(170, 180));
    EXPECT_TRUE(near(img.pixel(320, 180), 199, 199, 199)) << describe(img.pixel(320, 180));
    EXPECT_TRUE(near(img.pixel(470, 180), 100, 100, 100, 3)) << describe(img.pixel(470, 180));  // 0.78 at half alpha
}

// Where text of a colour lands: its bounding box and pixel count.
struct Ink {
    // The minimums start above any pixel position in these images and the maximums below, so the
    // first matching pixel sets all four. With no match pixels stays 0, which is why tests check
    // the count before they trust the box.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, pixels = 0;
};
// Each channel may be off by up to 109, so the softened edges of letters count as well. For green
// on black that means a green value above 145, while the black background is 255 away and stays
// out.
Ink inkOf(const ScreenImage& img, int r, int g, int b) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (std::abs(img.pixel(x, y)[0] - r) < 110 && std::abs(img.pixel(x, y)[1] - g) < 110 &&
                std::abs(img.pixel(x, y)[2] - b) < 110) {
                ink.minX = std::min(ink.minX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxX = std::max(ink.maxX, x);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.pixels;
            }
    return ink;
}

TEST_F(InterfaceRender, LabelsHonourSizeColourAndAlignment) {
    // Builds the same label with another alignment and size. Each ui() call loads a new scene, so
    // the three texts do not appear together.
    auto label = [](const char* align, int size) {
        return widget("Text", R"("size": [600, 400])",
                      fmt::format(R"({{"class": "Label", "text": "Hello", "color": "#00ff00", "fontSize": {}, "alignment": "{}"}})", size, align));
    };
    // The label's rectangle is 300 × 200 px at (170, 80).
    ui(label("UpperLeft", 40));
    Ink upperLeft = inkOf(draw(640, 360), 0, 255, 0);
    ASSERT_GT(upperLeft.pixels, 50);
    EXPECT_GE(upperLeft.minX, 170);
    EXPECT_LT(upperLeft.minX, 180);
    EXPECT_GE(upperLeft.minY, 80);
    // A font size of 40 units is 20 px here, so one line has to fit into the top 30 px.
    EXPECT_LT(upperLeft.maxY, 80 + 30);

    ui(label("LowerRight", 40));
    Ink lowerRight = inkOf(draw(640, 360), 0, 255, 0);
    // The rectangle ends at x 470 and y 280. The ink may not cross those edges but must come near
    // them, with more room below because the text's last row of ink need not touch the bottom of
    // its line.
    EXPECT_LE(lowerRight.maxX, 470);
    EXPECT_GT(lowerRight.maxX, 460);
    EXPECT_LE(lowerRight.maxY, 280);
    EXPECT_GT(lowerRight.maxY, 280 - 15);

    ui(label("MiddleCenter", 80));
    Ink big = inkOf(draw(640, 360), 0, 255, 0);
    // The middle of the ink is compared with the rectangle's centre. The vertical tolerance is
    // wider, since the tall letters of Hello reach up without anything reaching below the line.
    EXPECT_NEAR((big.minX + big.maxX) / 2.0, 320, 4);
    EXPECT_NEAR((big.minY + big.maxY) / 2.0, 180, 8);
    // Twice the size: about four times the ink, and twice as wide.
    EXPECT_GT(big.pixels, upperLeft.pixels * 3);
    EXPECT_NEAR(double(big.maxX - big.minX) / (upperLeft.maxX - upperLeft.minX), 2.0, 0.25);
}

TEST_F(InterfaceRender, LabelsWrapAtTheirWidthAndRichTextColoursRuns) {
    ui(widget("Text", R"("size": [300, 400])",
              R"({"class": "Label", "text": "one two three <color=#ff0000>four</color> five six", "color": "#00ff00", "fontSize": 40, "alignment": "UpperLeft"})"));
    ScreenImage img = draw(640, 360);
    // The green ink covers the first line and also "five six" after the red word, so its top edge
    // marks the first line and its left and right edges test the wrapping.
    Ink green = inkOf(img, 0, 255, 0);
    Ink red = inkOf(img, 255, 0, 0);
    ASSERT_GT(red.pixels, 20);
    // 150 px wide at this scale (20 px text): "one two three" fills the first line, and the
    // coloured "four" starts the second one at the left edge.
    EXPECT_GE(green.minX, 245);
    EXPECT_LE(green.maxX, 395);
    EXPECT_GE(red.minX, 245);
    EXPECT_LT(red.minX, 250);
    // Red must begin clearly below the top of the first line, but end within 50 px of it: on the
    // second line, not on a later one.
    EXPECT_GT(red.minY, green.minY + 15);
    EXPECT_LT(red.maxY, green.minY + 50);
}

TEST_F(InterfaceRender, ScrollViewsClipTheirContent) {
    // The content's anchors span the view's width, so its 400 units are added to the view's 200.
    // That makes it 300 px wide and 300 px tall inside a 100 px view, sticking out on both sides
    // and below, and the samples outside the view would be red without clipping.
    ui(widget("View", kCentre200, R"({"class": "ScrollView", "content": "/UI/View/Content"})",
              widget("Content", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [400, 600])",
                     R"({"class": "Image", "color": "#ff0000"})")));
    ScreenImage img = draw(640, 360);
    EXPECT_TRUE(near(img.pixel(320, 180), 255, 0, 0));
    EXPECT_TRUE(black(img.pixel(320, 235)));  // below the view: content is there but clipped
    EXPECT_TRUE(black(img.pixel(265, 180)));  // beside it
    // An exact count shows that the visible part is the whole view and nothing more.
    EXPECT_EQ(count(img, 255, 0, 0, 2), 100 * 100);
}

TEST_F(InterfaceRender, SlidersShowTheirValue) {
    ui(widget("Volume", R"("size": [400, 40])", R"({"class": "Slider", "value": 0.25})"));
    ScreenImage img = draw(640, 360);
    // 200 × 20 px at (220, 170); the handle (radius 10) travels from x = 230 to 410.
    auto fill = InterfaceRenderer::kSliderFill;
    // Near the left end, before the handle, so the filled part of the track shows.
    const auto* left = img.pixel(222, 180);
    EXPECT_TRUE(near(left, int(fill.r * 255), int(fill.g * 255), int(fill.b * 255), 4)) << describe(left);
    // A value of 0.25 puts the handle's centre at 230 + 0.25 × 180 = 275.
    const auto* handle = img.pixel(275, 180);
    EXPECT_TRUE(near(handle, 255, 255, 255, 4)) << describe(handle);
    const auto* right = img.pixel(400, 180);
    EXPECT_FALSE(near(right, int(fill.r * 255), int(fill.g * 255), int(fill.b * 255), 30)) << describe(right);
    EXPECT_FALSE(black(right)) << "the track shows";
}

TEST_F(InterfaceRender, FieldsAndDropdownsShowTheirText) {
    // At half scale the three widgets are 200 × 30 px with their tops at y 115, 165 and 215, the
    // bands scanned below. The first field has no text, so its placeholder shows. The second
    // carries a Label on the same object, which supplies the colour of the typed text.
    ui(widget("Name", R"("size": [400, 60], "anchoredPosition": [0, 100])", R"({"class": "InputField", "placeholder": "Your name"})") + "," +
       widget("Typed", R"("size": [400, 60])", R"({"class": "InputField", "text": "Ann"}, {"class": "Label", "color": "#ff0000", "fontSize": 30})") + "," +
       widget("Pick", R"("size": [400, 60], "anchoredPosition": [0, -100])", R"({"class": "Dropdown", "options": ["Easy", "Hard"], "value": 1})"));
    ScreenImage img = draw(640, 360);
    // Faces are white; the placeholder is grey, the typed text takes its label's colour, the caption dark.
    EXPECT_TRUE(near(img.pixel(415, 130 - 15 + 2), 255, 255, 255)) << describe(img.pixel(415, 117));
    int grey = 0, red = 0, dark = 0;
    for (int y = 115; y < 145; ++y)
        for (int x = 220; x < 420; ++x) grey += near(img.pixel(x, y), 128, 128, 128, 40);
    // White faces have a high red value too, so a low green value is needed to tell the text from
    // its background.
    for (int y = 165; y < 195; ++y)
        for (int x = 220; x < 420; ++x) red += img.pixel(x, y)[0] > 200 && img.pixel(x, y)[1] < 120;
    for (int y = 215; y < 245; ++y)
        for (int x = 220; x < 400; ++x) dark += img.pixel(x, y)[0] < 90;
    // Counting more than 20 pixels proves that text is there without depending on the exact shape
    // of the letters.
    EXPECT_GT(grey, 20);
    EXPECT_GT(red, 20);
    EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace fps::test
