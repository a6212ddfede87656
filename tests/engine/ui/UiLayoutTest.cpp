/*
 * Checks where UiLayout puts rectangles on screen, in pixels from the top left, while anchors,
 * pivots and positions count upwards from the bottom left. The fixture supplies one root canvas;
 * tests hang UiRect objects below it and compare screenRect with numbers worked out by hand. They
 * go from a single rectangle to nested parents, other window sizes, scaling, several canvases and
 * canvases placed in the world. The last test covers how the rectangle's fields are read from and
 * written as plain value lists.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiService.h"

namespace fps::test {
namespace {

class UiLayoutTest : public UiFixture {
protected:
    UiLayoutTest() {
        canvasObj = world.createObject("Canvas");
        canvasObj->addComponent<Canvas>();
    }
    // Allows a thousandth of a pixel for float rounding; the text names the failing case, since
    // the same four checks serve them all.
    static void expectRect(const ScreenRect& r, float x, float y, float w, float h, const std::string& what) {
        EXPECT_NEAR(r.x, x, 1e-3f) << what;
        EXPECT_NEAR(r.y, y, 1e-3f) << what;
        EXPECT_NEAR(r.width, w, 1e-3f) << what;
        EXPECT_NEAR(r.height, h, 1e-3f) << what;
    }
    SceneObject* canvasObj;
};

TEST_F(UiLayoutTest, AnchorsPivotAndPositionPlaceARectInTheReferenceWindow) {
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, size, pos;
        ScreenRect expected;  // pixels at 1280×720, from the top left
    };
    // Size is added to the span between the anchors: with full stretch, -40 gives 1280 - 40 = 1240
    // wide, and the centred pivot splits the margin into 20 a side. Y is flipped on the way to
    // pixels, so position -20 from the top edge lands at y = 20. In the last case the pivot is the
    // rectangle's bottom left, put at (640, 360); it reaches 100 up, so its top is at 260.
    const Case cases[] = {
        {"centred 100×50", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
        {"top-left corner, pivot top-left, pushed in", {0, 1}, {0, 1}, {0, 1}, {200, 80}, {10, -20}, {10, 20, 200, 80}},
        {"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {64, 32}, {0, 0}, {1216, 688, 64, 32}},
        {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretch with a 20-unit margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 1240, 680}},
        {"top bar: stretched across, 60 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 0, 1280, 60}},
        {"centre anchor, off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {640, 260, 100, 100}},
    };
    for (const Case& c : cases) {
        SceneObject* o = rectObject(c.what, canvasObj, c.aMin, c.aMax, c.pivot, c.size, c.pos);
        expectRect(UiLayout::screenRect(*o, 1280, 720), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height, c.what);
    }
}

TEST_F(UiLayoutTest, ChildrenAnchorToTheirParentsRectangle) {
    SceneObject* panel = rectObject("Panel", canvasObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    // The panel covers x 440 to 840 and y 260 to 460. The box's top right pivot sits 5 in from
    // that corner, at (835, 265), so its left edge is 835 - 40 = 795.
    SceneObject* close = rectObject("Close", panel, {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5});
    SceneObject* fill = world.createObject("Fill", panel);  // no UiRect: fills its parent
    expectRect(UiLayout::screenRect(*close, 1280, 720), 795, 265, 40, 40, "close box in the panel's top right");
    expectRect(UiLayout::screenRect(*fill, 1280, 720), 440, 260, 400, 200, "no UiRect fills the parent");
}

TEST_F(UiLayoutTest, AResizedWindowScalesTheReferenceLayoutAndGivesTheLongerSideRoom) {
    SceneObject* corner = rectObject("Corner", canvasObj, {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10});
    SceneObject* centre = rectObject("Centre", canvasObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    SceneObject* bar = rectObject("Bar", canvasObj, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40});
    struct Case {
        float w, h;
        ScreenRect corner, centre, bar;
    };
    // One scale serves both axes, the smaller of width / 1280 and height / 720. At 1024×768 that
    // is min(0.8, 1.07) = 0.8, so the centred box is 80×40 and its top is 768 / 2 - 20 = 364,
    // while the bar's top is 768 - 32 = 736.
    const Case cases[] = {
        {1280, 720, {10, 10, 100, 50}, {590, 335, 100, 50}, {0, 680, 1280, 40}},
        // Twice the size: everything doubles.
        {2560, 1440, {20, 20, 200, 100}, {1180, 670, 200, 100}, {0, 1360, 2560, 80}},
        // 4:3 at 1024×768: the width fits at 0.8, the height gains room (960 canvas units tall).
        {1024, 768, {8, 8, 80, 40}, {472, 364, 80, 40}, {0, 736, 1024, 32}},
        // Ultra-wide 2560×720: the height fits at 1, the width gains room.
        {2560, 720, {10, 10, 100, 50}, {1230, 335, 100, 50}, {0, 680, 2560, 40}},
    };
    for (const Case& c : cases) {
        std::string at = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
        expectRect(UiLayout::screenRect(*corner, c.w, c.h), c.corner.x, c.corner.y, c.corner.width, c.corner.height, "corner " + at);
        expectRect(UiLayout::screenRect(*centre, c.w, c.h), c.centre.x, c.centre.y, c.centre.width, c.centre.height, "centre " + at);
        expectRect(UiLayout::screenRect(*bar, c.w, c.h), c.bar.x, c.bar.y, c.bar.width, c.bar.height, "bar " + at);
    }
}

TEST_F(UiLayoutTest, TheWindowSizeComesFromTheUiService) {
    SceneObject* centre = rectObject("Centre", canvasObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    // Must run before the service is added, as it checks the fallback to 1280×720.
    expectRect(UiLayout::screenRect(*centre), 590, 335, 100, 50, "reference size without a service");
    world.addService(std::make_unique<UiService>()).setScreenSize(2560, 1440);
    expectRect(UiLayout::screenRect(*centre), 1180, 670, 200, 100, "the service's size");
}

TEST_F(UiLayoutTest, ScaleGrowsARectAboutItsPivotAndCarriesItsChildren) {
    SceneObject* cross = rectObject("Cross", canvasObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    SceneObject* dot = rectObject("Dot", cross, {1, 1}, {1, 1}, {1, 1}, {10, 10});
    Image* img = cross->addComponent<Image>();
    // The scale is set through the Image, yet it must reach the object's layout. The 40-unit box
    // at (620, 340) grows 20 to each side and starts at (600, 320).
    img->setUniformScale(2.0f);
    expectRect(UiLayout::screenRect(*cross, 1280, 720), 600, 320, 80, 80, "doubled about its centre");
    // The parent's right edge is now 680 and the dot is 20 wide, so it starts at 660.
    expectRect(UiLayout::screenRect(*dot, 1280, 720), 660, 320, 20, 20, "the child doubles with it, in its corner");

    SceneObject* banner = rectObject("Banner", canvasObj, {0, 1}, {0, 1}, {0, 1}, {100, 20});
    // Set on the object directly this time. With the pivot in the top left corner the growth goes
    // right and down: 100×20 becomes 150×30 at the same origin.
    banner->setLocalScale(Vec3(1.5f, 1.5f, 1));
    expectRect(UiLayout::screenRect(*banner, 1280, 720), 0, 0, 150, 30, "pivot top-left stays put");
}

TEST_F(UiLayoutTest, TheOutermostCanvasLaysOutAndSortsScreens) {
    // A nested canvas is laid out like any rectangle of its parent screen.
    SceneObject* inner = rectObject("Inner", canvasObj, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // This low order would put Inner first if nested canvases were sorted with the screens; the
    // list below must not contain it.
    inner->addComponent<Canvas>()->sortOrder = -5;
    EXPECT_EQ(Canvas::rootOf(*inner), canvasObj->getComponent<Canvas>());
    expectRect(UiLayout::screenRect(*inner, 1280, 720), 0, 360, 640, 360, "nested canvas");

    SceneObject* hud = world.createObject("Hud");
    hud->addComponent<Canvas>()->sortOrder = 10;
    SceneObject* back = world.createObject("Back");
    back->addComponent<Canvas>()->sortOrder = -1;
    SceneObject* hidden = world.createObject("Hidden");
    hidden->addComponent<Canvas>()->sortOrder = 0;
    hidden->setActive(false);
    std::vector<std::string> order;
    for (Canvas* c : Canvas::inDrawOrder(world)) order.push_back(c->gameObject().name());
    // Inner is left out because it is nested and Hidden because it is inactive. Canvas keeps its
    // default order, which falls between -1 and 10.
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Canvas", "Hud"}));
}

TEST_F(UiLayoutTest, AWorldSpaceCanvasFloatsOnItsOwnWhereTheWindowPutIt) {
    // Even under a screen it lays out its own reference area, centred on its placement.
    SceneObject* floating = world.createObject("Floating", canvasObj);
    Canvas* c = floating->addComponent<Canvas>();
    c->worldSpace = true;
    c->referenceWidth = 100;
    c->referenceHeight = 20;
    // The placement gives the centre (400, 300) and 2 pixels per unit, so 100×20 units become
    // 200×40 pixels starting at (300, 280). The 1280×720 window has no say in it.
    c->setWorldPlacement(Canvas::WorldPlacement{true, Vec2(400, 300), 2.0f, 5.0f});
    EXPECT_EQ(Canvas::rootOf(*floating), c);
    expectRect(UiLayout::screenRect(*floating, 1280, 720), 300, 280, 200, 40, "the canvas");
    // Anchored to the right edge and stretched over the height: 30 units are 60 pixels, ending at
    // x = 500 and so starting at 440.
    SceneObject* right = rectObject("Right", floating, {1, 0}, {1, 1}, {1, 0.5f}, {30, 0});
    expectRect(UiLayout::screenRect(*right, 1280, 720), 440, 280, 60, 40, "a child on its right end");
    EXPECT_FLOAT_EQ(UiLayout::canvasScale(*right, 1280, 720), 2.0f);
}

TEST_F(UiLayoutTest, RectFieldsReadAndWriteAsPairsAndRejectOtherShapes) {
    SceneObject* o = rectObject("R", canvasObj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* r = o->getComponent<UiRect>();
    // Both numbers have an exact float form, so the comparison after the narrowing can be exact.
    ValueList pair{Value(0.25), Value(0.75)};
    EXPECT_TRUE(setField(*r, "anchorMin", Value(pair)));
    EXPECT_EQ(r->anchorMin, Vec2(0.25f, 0.75f));
    EXPECT_TRUE(setField(*r, "anchoredPosition", Value(ValueList{Value(12), Value(-3)})));
    EXPECT_EQ(o->localPosition(), Vec3(12, -3, 0)) << "the anchored position is the object's local position";
    EXPECT_EQ(errorCount(), 0);
    // The outcome is judged by the kept value and the logged message, which names the object path
    // and the field.
    setField(*r, "size", Value(ValueList{Value(1), Value(2), Value(3)}));
    EXPECT_EQ(r->size, Vec2(0, 0)) << "a bad pair keeps the old value";
    EXPECT_TRUE(loggedContaining("/Canvas/R:UiRect.size: expected [x, y], got 3 numbers"));
}

}  // namespace
}  // namespace fps::test
