#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/WindowSession.h"
#include "engine/ui/UiService.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "support/WorldFixture.h"

namespace fps::test {

/// A mission's pause in miniature: the pause button stops time and shows the pause screen, its
/// RESUME starts time again and hides it.
class PauseStandIn : public Component {
    FPS_COMPONENT(PauseStandIn)
public:
    void Pause() {
        world().time().timeScale = 0.0f;
        world().findObject("/Hud/Pause")->setActive(true);
    }
    void Resume() {
        world().time().timeScale = 1.0f;
        world().findObject("/Hud/Pause")->setActive(false);
    }
};

FPS_DEFINE_COMPONENT(PauseStandIn)
void PauseStandIn::reflect(ClassBuilder<PauseStandIn>& c) {
    c.op("Pause", &PauseStandIn::Pause).op("Resume", &PauseStandIn::Resume);
}

namespace {

class ResumeSession : public WorldFixture {
protected:
    void SetUp() override {
        // Comes before the load because the scene text refers to this class only by its name.
        PauseStandIn::staticClass();
        world.addService(std::make_unique<TouchInput>(world.time()));
        world.addService(std::make_unique<UiService>());
        // The pause screen starts inactive, so every test begins unpaused. The pause button hangs
        // in the top right corner, and RESUME has no anchors of its own.
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"name": "Game", "components": [{"class": "PauseStandIn"}]},
            {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"name": "Hud", "components": [{"class": "Canvas"}], "children": [
              {"name": "PauseBtn", "components": [
                {"class": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [100, 100]},
                {"class": "Image"}, {"class": "Button", "onClick": ["/Game:PauseStandIn.Pause"]}]},
              {"name": "Pause", "active": false, "children": [
                {"name": "ResumeBtn", "components": [
                  {"class": "UiRect", "size": [200, 80]},
                  {"class": "Image"}, {"class": "Button", "onClick": ["/Game:PauseStandIn.Resume"]}]}]}]}]})"));
        WindowSettings s;
        s.width = 640;
        s.height = 360;
        s.vsync = false;
        s.offscreen = WindowSettings::Offscreen::Prefer;
        std::string error;
        ASSERT_TRUE(session.open(s, error)) << error;
        // The hook lets a world step present the session's picture, which later clicks are matched
        // against.
        world.setRenderHook([this](World&) { session.present(); });
        // Drops whatever opening the window queued, so the first frame does not mix it with the
        // test's own input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The hook captures this fixture, and the session is destroyed before the base class's world,
    // so the world must not keep it.
    void TearDown() override { world.setRenderHook(nullptr); }

    // Input is handled before the step, so events pushed by a test take effect in the next call,
    // against what the previous one drew.
    void frame() {
        session.pollEvents();
        world.step(session.takeFrameTime());
    }
    // Press and release are queued together and so reach the session in one poll. SDL copies a
    // pushed event, so the local may go out of scope.
    static void click(int x, int y) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    static void escape() {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&e);
        }
    }
    // Reads the screen's own flag, which Pause and Resume switch along with the time scale.
    bool paused() { return world.findObject("/Hud/Pause")->activeSelf(); }

    WindowSession session{world};
};

TEST_F(ResumeSession, EscOnThePauseScreenResumesAndTakesTheMouseWithoutAClick) {
    frame();
    // Lower left, clear of the corner button, so the click goes to the game and takes the mouse.
    click(100, 300);
    frame();
    ASSERT_TRUE(session.mouseCaptured());
    // SDL's offscreen driver has no relative mouse mode: the window's own state is checked where
    // the driver gives one.
    const bool driverCaptures = SDL_GetRelativeMouseMode() == SDL_TRUE;
    escape();
    frame();
    ASSERT_TRUE(paused()) << "Esc pressed the pause button";
    EXPECT_FALSE(session.mouseCaptured());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "the cursor is the player's on the pause screen";
    frame();
    escape();
    frame();
    EXPECT_FALSE(paused()) << "Esc pressed RESUME";
    EXPECT_TRUE(session.mouseCaptured()) << "no second click needed";
    if (driverCaptures) {
        EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    }
}

TEST_F(ResumeSession, ClickingResumeTakesTheMouseAsWell) {
    frame();
    click(100, 300);
    frame();
    escape();
    frame();
    ASSERT_TRUE(paused());
    frame();  // the pause screen is drawn where the click can find it
    // The middle of the 640 by 360 window, where RESUME is expected.
    click(320, 180);
    frame();
    EXPECT_FALSE(paused());
    EXPECT_TRUE(session.mouseCaptured());
}

TEST_F(ResumeSession, APauseButtonClickedWithTheFreeMouseLeavesTheMouseFreeOnResume) {
    frame();
    // 25 pixels in from the right and top edges; at one unit per pixel the button spans x 540 to
    // 640 and y 0 to 100.
    click(615, 25);  // the pause button itself: the mouse was never taken
    frame();
    ASSERT_TRUE(paused());
    frame();
    escape();
    frame();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(session.mouseCaptured()) << "only a pause that took the mouse away gives it back";
}

}  // namespace
}  // namespace fps::test
