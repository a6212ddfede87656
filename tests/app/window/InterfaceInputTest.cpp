/*
 * Sends SDL mouse, wheel, text and key events to an InterfaceInput and checks which widget reacts
 * and whether the event was used, which is what the returned bool says. Each test loads a small
 * scene from JSON, draws it once, then clicks at pixels worked out from the layout. Hit testing
 * uses what the renderer last drew, so a test that moves, hides or opens something draws another
 * frame before it clicks there. Clicks are counted by a HookProbe object that the buttons call.
 */
#include <fmt/format.h>

#include "app/window/RenderSurface.h"
#include "engine/render/InterfaceInput.h"
#include "engine/render/InterfaceRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "support/HookProbe.h"

namespace fps::test {
namespace {

// Widgets on a canvas drawn at 640×360 (half scale); the pointer works on what the last frame drew.
class InterfaceClicks : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        HookProbe::staticClass();
        renderer = RenderSurface::get().makeRenderer();
        input = std::make_unique<InterfaceInput>(renderer->interface());
        input->setViewport(640, 360, 640, 360);
    }
    // The input works on state inside the renderer's interface, so it has to go before the
    // renderer does.
    void TearDown() override {
        input.reset();
        renderer.reset();
    }
    // Puts the widgets under a canvas next to the Probe object that onClick hooks name, then draws
    // once so there is a layout to hit. Doubled braces are fmt's way to write one. A failed ASSERT
    // leaves this helper but not the calling test.
    void ui(const std::string& children) {
        ASSERT_TRUE(loadScene(fmt::format(R"({{"objects": [
            {{"name": "Probe", "components": [{{"class": "HookProbe"}}]}},
            {{"name": "UI", "components": [{{"class": "Canvas"}}], "children": [{}]}}]}})",
                                          children)));
        frame();
    }
    // Draws with the same renderer the input was built on. Another one would leave the input with
    // an old layout.
    void frame() { RenderSurface::get().draw(world, 640, 360, renderer.get()); }
    // The arguments are raw JSON pieces pasted in place. Neither rect nor components may be empty
    // here, or a comma would be left dangling. The children key is written only when there are
    // some.
    static std::string widget(const char* name, const char* rect, const std::string& components, const std::string& children = "") {
        return fmt::format(R"({{"name": "{}", "components": [{{"class": "UiRect", {}}}, {}]{}}})", name, rect, components,
                           children.empty() ? "" : R"(, "children": [)" + children + "]");
    }
    bool mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the members that belong to the event's type may be filled
        // in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return input->handle(world, e);
    }
    // Answers for the press alone. Whether the release was used is dropped.
    bool click(int x, int y) {
        bool used = mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        return used;
    }
    bool text(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text event holds a fixed-size buffer. snprintf cuts longer text to fit and still
        // ends it with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
        return input->handle(world, e);
    }
    bool key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return input->handle(world, e);
    }
    // The event carries no position here, so a test first moves the mouse over the widget that
    // should scroll.
    bool wheel(int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = dy;
        return input->handle(world, e);
    }
    int hits() { return world.findObject("/Probe")->getComponent<HookProbe>()->hits; }
    template <class T> T* at(const char* path) { return world.findObject(path)->getComponent<T>(); }

    static constexpr const char* kHit = R"({"class": "Button", "onClick": ["/Probe:HookProbe.Hit"]})";
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<InterfaceInput> input;
};

TEST_F(InterfaceClicks, AButtonClicksWhenReleasedOverItself) {
    // 200 × 100 units at half scale cover x 270 to 370 and y 155 to 205. Press and release are at
    // different pixels, but both lie inside, so they still make one click.
    ui(widget("Btn", R"("size": [200, 100])", std::string(R"({"class": "Image"}, )") + kHit));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 320, 180));
    EXPECT_TRUE(at<Button>("/UI/Btn")->pressed);
    EXPECT_EQ(hits(), 0);
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, 330, 185));
    EXPECT_FALSE(at<Button>("/UI/Btn")->pressed);
    EXPECT_EQ(hits(), 1);

    // Pressed, then dragged off and released elsewhere: no click.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    mouse(SDL_MOUSEMOTION, 20, 20);
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(at<Button>("/UI/Btn")->pressed);
}

// A false result tells the caller that the interface did not want the event. Asking over() must
// not click anything either.
TEST_F(InterfaceClicks, ClicksOnEmptySpaceAreLeftToTheGame) {
    ui(widget("Btn", R"("size": [200, 100])", std::string(R"({"class": "Image"}, )") + kHit));
    EXPECT_FALSE(click(20, 20));
    EXPECT_FALSE(input->over(Vec2(20, 20)));
    EXPECT_TRUE(input->over(Vec2(320, 180)));
    EXPECT_EQ(hits(), 0);
}

TEST_F(InterfaceClicks, ThePictureOnTopShieldsTheButtonBehindIt) {
    // The panel is 50 px wide and shifted 25 px left, so it covers x 270 to 320 of the button's
    // 270 to 370. Its alpha is 0, yet it still takes the click at 300.
    ui(widget("Btn", R"("size": [200, 100])", std::string(R"({"class": "Image"}, )") + kHit) + "," +
       widget("Panel", R"("size": [100, 100], "anchoredPosition": [-50, 0])", R"({"class": "Image", "color": [0, 0, 0, 0]})"));
    EXPECT_TRUE(click(300, 180));  // under the invisible panel
    EXPECT_EQ(hits(), 0);
    EXPECT_TRUE(click(360, 180));  // the part of the button left uncovered
    EXPECT_EQ(hits(), 1);
}

TEST_F(InterfaceClicks, PicturesInsideAButtonPassTheirClicksToIt) {
    // The button has no picture of its own. The click lands on the child icon and goes up to the
    // parent.
    ui(widget("Btn", R"("size": [200, 100])", kHit,
              widget("Icon", R"("size": [50, 50])", R"({"class": "Image", "color": "#ff0000"})")));
    EXPECT_TRUE(click(320, 180));
    EXPECT_EQ(hits(), 1);
}

TEST_F(InterfaceClicks, UnusableButtonsTakeTheClickButDoNothing) {
    ui(widget("Off", R"("size": [200, 100])", R"({"class": "Image"}, {"class": "Button", "interactable": false, "onClick": ["/Probe:HookProbe.Hit"]})"));
    EXPECT_TRUE(click(320, 180));
    EXPECT_FALSE(at<Button>("/UI/Off")->pressed);
    EXPECT_EQ(hits(), 0);
    at<Button>("/UI/Off")->interactable = true;
    world.findObject("/UI/Off")->setActive(false);
    // The new inactive state counts for clicks once it has been drawn.
    frame();
    EXPECT_FALSE(click(320, 180)) << "an inactive button is not there at all";
}

TEST_F(InterfaceClicks, SlidersFollowTheDrag) {
    ui(widget("Volume", R"("size": [400, 40])", R"({"class": "Slider", "minValue": 0, "maxValue": 10})"));
    // 200 × 20 px at (220, 170): the handle travels from x = 230 to 410.
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 275, 180));
    EXPECT_NEAR(at<Slider>("/UI/Volume")->value(), 2.5f, 0.01f);
    mouse(SDL_MOUSEMOTION, 365, 190);
    EXPECT_NEAR(at<Slider>("/UI/Volume")->value(), 7.5f, 0.01f);
    // The pointer is far outside the slider, but the drag goes on until the release and the value
    // stops at its maximum.
    mouse(SDL_MOUSEMOTION, 600, 190);
    EXPECT_FLOAT_EQ(at<Slider>("/UI/Volume")->value(), 10.0f);
    mouse(SDL_MOUSEBUTTONUP, 600, 190);
    mouse(SDL_MOUSEMOTION, 230, 190);
    EXPECT_FLOAT_EQ(at<Slider>("/UI/Volume")->value(), 10.0f) << "moved after the release";
}

TEST_F(InterfaceClicks, InputFieldsTakeTheKeyboardUntilLeft) {
    ui(widget("Name", R"("size": [400, 60])", R"({"class": "InputField", "characterLimit": 4})"));
    EXPECT_FALSE(text("x")) << "nothing has the keyboard yet";
    click(320, 180);
    EXPECT_TRUE(input->typing());
    // The limit counts characters, not bytes: a, b, é and z make four although é takes two bytes,
    // and the backspace below removes z.
    EXPECT_TRUE(text("ab"));
    EXPECT_TRUE(text("\xc3\xa9z!"));  // é z ! : the limit of 4 keeps é and z
    EXPECT_EQ(at<InputField>("/UI/Name")->text(), "ab\xc3\xa9z");
    EXPECT_TRUE(key(SDL_SCANCODE_BACKSPACE));
    // The key is used but adds no letter, since typed letters arrive as text events.
    EXPECT_TRUE(key(SDL_SCANCODE_W)) << "game keys are the field's while typing";
    EXPECT_EQ(at<InputField>("/UI/Name")->text(), "ab\xc3\xa9");
    EXPECT_TRUE(key(SDL_SCANCODE_RETURN));
    EXPECT_FALSE(input->typing());
    EXPECT_FALSE(key(SDL_SCANCODE_W));

    click(320, 180);
    EXPECT_TRUE(input->typing());
    click(10, 10);  // clicking elsewhere leaves the field
    EXPECT_FALSE(input->typing());
}

TEST_F(InterfaceClicks, DropdownsOpenTheirListAndChoose) {
    ui(widget("Pick", R"("size": [300, 60], "anchoredPosition": [0, 100])", R"({"class": "Dropdown", "options": ["Low", "Mid", "High"]})"));
    // 150 × 30 px at (245, 115); the list opens below with 30 px rows.
    click(320, 130);
    // The rows of an open list appear in the state when it is drawn, so a frame is needed after
    // opening and after closing. state is a reference and shows each new draw.
    frame();
    auto& state = renderer->interface().state();
    ASSERT_EQ(state.dropdownRows.size(), 3u);
    EXPECT_FLOAT_EQ(state.dropdownRows[2].rect.y, 145.0f + 60.0f);
    // The third row starts at 145 + 2 × 30 = 205, and 15 px further down is its middle.
    click(320, 145 + 60 + 15);
    EXPECT_EQ(at<Dropdown>("/UI/Pick")->value(), 2);
    frame();
    EXPECT_TRUE(state.dropdownRows.empty());

    // Opened again, a click outside closes it without choosing.
    click(320, 130);
    frame();
    // The closing click counts as used, so it does not reach the game as well.
    EXPECT_TRUE(click(600, 300));
    frame();
    EXPECT_TRUE(state.dropdownRows.empty());
    EXPECT_EQ(at<Dropdown>("/UI/Pick")->value(), 2);
}

TEST_F(InterfaceClicks, ScrollViewsFollowTheWheelAndTheDrag) {
    ui(widget("View", R"("size": [200, 200])", R"({"class": "ScrollView", "content": "/UI/View/Content", "horizontal": false})",
              widget("Content", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 600])",
                     R"({"class": "Image", "color": "#ff0000"})",
                     widget("Btn", R"("anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [100, 100])",
                            std::string(R"({"class": "Image"}, )") + kHit))));
    auto* view = at<ScrollView>("/UI/View");
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
    // Puts the pointer over the view, since the wheel event does not say where it is.
    mouse(SDL_MOUSEMOTION, 320, 200);
    EXPECT_TRUE(wheel(-1));  // one notch down: 40 of the 400 hidden units
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.9f, 1e-4f);
    // The content has moved up by 20 px. The press below must find the button at its new place, y
    // 110 to 160, of which the view shows the part from 130 down.
    frame();

    // A press on the button inside that travels becomes a drag of the view, not a click.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 140);
    EXPECT_TRUE(at<Button>("/UI/View/Content/Btn")->pressed);
    // The wheel left the position at 0.9. The drag adds 40 of 400 hidden units, another 0.1, which
    // gives 0.8.
    mouse(SDL_MOUSEMOTION, 320, 120);  // 20 px up = 40 units: the content follows the pointer
    mouse(SDL_MOUSEBUTTONUP, 320, 120);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.8f, 1e-4f);
    EXPECT_FALSE(at<Button>("/UI/View/Content/Btn")->pressed);
    EXPECT_EQ(hits(), 0);
}

// Walks through three outcomes: a usable button is clicked, a disabled one is refused with its
// path in the reason, and an inactive one counts as not on screen.
TEST_F(InterfaceClicks, ThePauseKeyClicksAPauseButtonOnScreen) {
    ui(widget("PauseBtn", R"("size": [50, 50])", std::string(R"({"class": "Image"}, )") + kHit));
    std::string why;
    EXPECT_TRUE(InterfaceInput::pressPauseButton(world, why));
    EXPECT_EQ(hits(), 1);
    at<Button>("/UI/PauseBtn")->interactable = false;
    EXPECT_FALSE(InterfaceInput::pressPauseButton(world, why));
    EXPECT_NE(why.find("/UI/PauseBtn"), std::string::npos) << why;
    world.findObject("/UI/PauseBtn")->setActive(false);
    // Emptied so that the text checked next comes from the second refusal and not from the first.
    why.clear();
    EXPECT_FALSE(InterfaceInput::pressPauseButton(world, why));
    EXPECT_EQ(why, "no pause button on screen");
    EXPECT_EQ(hits(), 1);
}

}  // namespace
}  // namespace fps::test
