/*
 * Checks the link between a scroll view's normalized positions and the place of its content.
 * Vertical 1 is the start of the content and 0 its end, while horizontal 0 is the left edge.
 * Setting a position moves the content, and moving the content changes the position that is read,
 * so the two must agree in both directions. The numbers follow from the overflow, content size
 * less view size: 400 across and 300 down.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fps::test {
namespace {

// A 200×100 view in the middle of the screen over 600×400 of content pinned at its top left.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        SceneObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        view = rectObject("List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
        // With anchor and pivot in the same corner, the content's local position is zero at the
        // start and then gives the distance scrolled: y grows as the content moves up, x falls as
        // it moves left.
        content = rectObject("Content", view, {0, 1}, {0, 1}, {0, 1}, {600, 400});
        scroll = view->addComponent<ScrollView>();
        scroll->content = content;
    }
    SceneObject* view;
    SceneObject* content;
    ScrollView* scroll;
};

TEST_F(ScrollViewTest, PositionsAreClampedAndMoveTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "content top at the view's top";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    struct Case { float set, reads, contentY; };
    // The expected y is (1 - position) * 300, so 0.5 gives 150. Values outside 0 to 1 are clamped
    // first, which is why -2 ends at 300 like 0.
    for (Case c : {Case{0.0f, 0.0f, 300.0f}, Case{1.5f, 1.0f, 0.0f}, Case{0.5f, 0.5f, 150.0f}, Case{-2.0f, 0.0f, 300.0f}}) {
        scroll->setVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.reads, 1e-5f) << c.set;
        EXPECT_NEAR(content->localPosition().y, c.contentY, 1e-3f) << c.set;
    }
    scroll->setHorizontalNormalizedPosition(0.5f);
    // Half of the 400 units of overflow is 200, and the content moves left, hence the minus sign.
    EXPECT_NEAR(content->localPosition().x, -200.0f, 1e-3f);
}

TEST_F(ScrollViewTest, MovingTheContentIsScrolling) {
    // The content is moved without telling the view, so the position has to be worked out from
    // where the content is.
    content->setLocalPosition(Vec3(0, 150, 0));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    content->setLocalPosition(Vec3(0, 0, 0));  // "back to its origin": the list's start
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->scrollBy(Vec2(0, 1000));  // a long drag up stops at the end
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    EXPECT_NEAR(content->localPosition().y, 300.0f, 1e-3f);
}

TEST_F(ScrollViewTest, AScaledViewConvertsCanvasUnitsToTheContentsOwn) {
    // The content is a child of the view and scales with it, so in its own units the overflow is
    // still 300. On the canvas it is 600, and writing that figure unconverted would scroll twice
    // too far.
    view->setLocalScale(Vec3(2, 2, 1));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->localPosition().y, 300.0f, 1e-3f);
}

TEST_F(ScrollViewTest, AnAxisWithNothingToScrollKeepsTheValueSet) {
    // At 150 units in a view of 200 nothing overflows, so no position can be derived from the
    // content. The value set is remembered instead, still clamped to 0 to 1, and the content stays
    // at x = 0.
    content->getComponent<UiRect>()->size = Vec2(150, 400);  // narrower than the view
    scroll->setHorizontalNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.7f);
    scroll->setHorizontalNormalizedPosition(3.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(content->localPosition().x, 0.0f);
}

TEST_F(ScrollViewTest, AScriptScrollsDownAndNotWhileInactive) {
    std::string why;
    // The scripted slide uses the same scale as the vertical position, so 0.25 means three
    // quarters of the way down, not a quarter.
    ASSERT_TRUE(scroll->scriptSlide(0.25f, why)) << why;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    view->setActive(false);
    EXPECT_FALSE(scroll->scriptSlide(1.0f, why));
    EXPECT_EQ(why, "/Canvas/List is not active");
}

TEST_F(ScrollViewTest, APositionInTheSceneFileIsAppliedOnceTheLayoutIsThere) {
    // The view names its content and position before the file reaches the Rows object, so neither
    // can take effect while the component is being read. At position 0 the rows must sit 400 - 100
    // = 300 up, and the early reference must not be logged as an error.
    ASSERT_TRUE(loadScene(R"json({ "objects": [ { "name": "Canvas", "components": [ { "class": "Canvas" } ], "children": [
        { "name": "Board", "components": [
            { "class": "UiRect", "size": [200, 100] },
            { "class": "ScrollView", "content": "./Rows", "verticalNormalizedPosition": 0 } ],
          "children": [ { "name": "Rows", "components": [
            { "class": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [200, 400] } ] } ] } ] } ] })json"));
    SceneObject* rows = world.findObject("/Canvas/Board/Rows");
    EXPECT_NEAR(rows->localPosition().y, 300.0f, 1e-3f);
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace fps::test
