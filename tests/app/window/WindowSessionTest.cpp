/*
 * Feeds synthetic SDL events through a real window session and checks how clicks, keys, mouse
 * capture, pause and quit reach the game. Each test pushes events, then calls frame(), which polls
 * them and steps the world; the render hook presents the result. A first frame() comes before any
 * input so that the interface has been drawn. Clicks on the button show up as HookProbe hits,
 * those elsewhere as mouse capture or Fire.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include "engine/render/WindowSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiService.h"
#include "platform/TouchInput.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// A real window on SDL's offscreen driver (or the one SDL_VIDEODRIVER names) fed through SDL's own
// event queue: what a player's clicks and keys go through.
class Session : public WorldFixture {
protected:
    void SetUp() override {
        HookProbe::staticClass();
        world.addService(std::make_unique<TouchInput>(world.time()));
        world.addService(std::make_unique<UiService>());
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"name": "Probe", "components": [{"class": "HookProbe"}]},
            {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"name": "Hud", "components": [{"class": "Canvas"}], "children": [
              {"name": "PauseBtn", "components": [
                {"class": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [100, 100]},
                {"class": "Image"}, {"class": "Button", "onClick": ["/Probe:HookProbe.Hit"]}]}]}]})"));
        WindowSettings s;
        s.width = 640;
        s.height = 360;
        s.vsync = false;
        s.offscreen = WindowSettings::Offscreen::Prefer;
        std::string error;
        ASSERT_TRUE(session.open(s, error)) << error;
        world.setRenderHook([this](World&) { session.present(); });
        // Drops events already queued by opening the window or by an earlier test, which would
        // otherwise mix with the pushed ones.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The hook captures this fixture, and session is destroyed before the base class's members, so
    // the hook must go first.
    void TearDown() override { world.setRenderHook(nullptr); }

    /// One frame as the window runner runs it.
    bool frame() {
        // Polling comes first so that this step already sees the new input. The step runs even
        // when polling reports a quit.
        bool open = session.pollEvents();
        world.step(session.takeFrameTime());
        return open;
    }
    static void push(Uint32 type, int x = 0, int y = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void pushKey(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    int hits() { return world.findObject("/Probe")->getComponent<HookProbe>()->hits; }
    TouchInput& input() { return *world.service<TouchInput>(); }

    WindowSession session{world};
};

TEST_F(Session, ClicksReachTheButtonDrawnUnderThem) {
    frame();  // the first frame draws the button where the next click can find it
    // The 100-unit button sits in the top-right corner: 50 px at this half scale.
    push(SDL_MOUSEBUTTONDOWN, 615, 25);
    frame();
    EXPECT_TRUE(input().pointerDown()) << "the game still sees the pointer go down";
    // Window y counts down from the top, pointerPosition.y up from the bottom: 25 becomes 335.
    EXPECT_FLOAT_EQ(input().pointerPosition.y, 360.0f - 25.0f);
    push(SDL_MOUSEBUTTONUP, 615, 25);
    frame();
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(session.mouseCaptured()) << "a click on the interface does not take the mouse";
    EXPECT_FALSE(input().getButton("Fire"));
}

TEST_F(Session, AClickIntoTheViewTakesTheMouseAndEscapeGivesItBackAndPauses) {
    frame();
    // Press and release are polled in one frame, and the press must still capture the mouse.
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    push(SDL_MOUSEBUTTONUP, 100, 200);
    frame();
    EXPECT_TRUE(session.mouseCaptured());
    EXPECT_FALSE(input().getButtonDown("Fire")) << "the click that takes the mouse does not shoot";
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    frame();
    EXPECT_TRUE(input().getButtonDown("Fire"));
    push(SDL_MOUSEBUTTONUP, 100, 200);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    frame();
    EXPECT_FALSE(session.mouseCaptured());
    // The earlier clicks at (100, 200) miss the button, which covers x 590 to 640 and y 0 to 50,
    // so this one hit comes from Escape.
    EXPECT_EQ(hits(), 1) << "Esc clicks the pause button";
}

TEST_F(Session, APausedGameGivesTheMouseBack) {
    frame();
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    push(SDL_MOUSEBUTTONUP, 100, 200);
    frame();
    ASSERT_TRUE(session.mouseCaptured());
    // Close to zero but not zero, and the session still has to treat it as paused.
    world.time().timeScale = 0.00001f;  // a screen paused the game
    frame();
    EXPECT_FALSE(session.mouseCaptured());
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    frame();
    EXPECT_FALSE(session.mouseCaptured()) << "no capture while paused";
}

TEST_F(Session, KeysReachTheGameAndClosingEndsTheLoop) {
    frame();
    pushKey(SDL_SCANCODE_W, true);
    pushKey(SDL_SCANCODE_SPACE, true);
    frame();
    EXPECT_FLOAT_EQ(input().getAxis("Vertical"), 1.0f);
    EXPECT_TRUE(input().getButtonDown("Jump"));
    // A frame without new events keeps the loop open; the quit pushed next turns the result false.
    EXPECT_TRUE(frame());
    push(SDL_QUIT);
    EXPECT_FALSE(frame());
    EXPECT_GT(session.framesPresented(), 0);
}

TEST_F(Session, TheInterfaceLaysOutAtTheWindowSize) {
    frame();
    auto* ui = world.service<UiService>();
    int w = 0, h = 0;
    // The drawable's size is in pixels and can differ from the window's size on high-density
    // displays.
    session.window().drawableSize(w, h);
    EXPECT_FLOAT_EQ(ui->screenWidth(), float(w));
    EXPECT_FLOAT_EQ(ui->screenHeight(), float(h));
}

}  // namespace
}  // namespace fps::test
