/*
 * Feeds hand-built SDL events to an InputMapper and checks what the game would then read from
 * TouchInput: axes, named buttons, pointer and touches. Events change the mapper at once, endFrame
 * hands the frame's motion and axes over, and a rising frame count turns the presses in between
 * into that frame's down and up edges. Touches and pause requests can be read straight after their
 * event, without a frame in between. The second half repeats the idea with a virtual controller
 * attached to SDL, so that sticks, triggers and unplugging arrive through SDL's own event queue.
 */
#include <gtest/gtest.h>

#include "engine/render/InputMapper.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

// TouchInput counts presses made between frames as belonging to the next frame.
class Mapping : public ::testing::Test {
protected:
    // The two size pairs are equal, so no scaling stands between an event's coordinates and the
    // expected ones. What remains is the vertical flip: window y 150 is read as 600 - 150 = 450.
    Mapping() { mapper.setViewport(800, 600, 800, 600); }

    // A repeat is a key-down event with the repeat flag set, which is how SDL reports a key that
    // stays held.
    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        mapper.handle(e);
    }
    // No controller is opened for id 3: the mapper takes these presses from the event alone.
    void padButton(SDL_GameControllerButton b, bool down, SDL_JoystickID pad = 3) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = Uint8(b);
        mapper.handle(e);
    }
    // The position moves the pointer, while the relative part feeds the look axes. They are
    // separate arguments because a captured mouse is tested with motion at a position that stays
    // at 0, 0.
    void motion(int x, int y, int dx, int dy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        mapper.handle(e);
    }
    void leftButton(bool down, int x = 0, int y = 0, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        mapper.handle(e);
    }
    // SDL gives finger positions as fractions of the window from its top-left corner, so 0.25, 0.5
    // means pixel 200 across in this 800 wide viewport.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        mapper.handle(e);
    }
    /// The events so far are this frame's: the frame begins.
    void nextFrame() {
        // endFrame comes before the count rises: it closes the frame whose events were just sent,
        // and the checks that follow then ask about the frame those presses belong to.
        mapper.endFrame(1.0f / 60.0f);
        ++time.frameCount;
    }

    // Declaration order matters here: input is built on time and mapper on input, and C++
    // constructs members from top to bottom.
    Time time;
    TouchInput input{time};
    InputMapper mapper{input};
};

struct AxisCase {
    const char* name;
    std::vector<SDL_Scancode> held;
    float horizontal, vertical;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class MovementKeys : public Mapping, public ::testing::WithParamInterface<AxisCase> {};

// The keys are also let go again, so a case fails if an axis sticks after its key is up.
TEST_P(MovementKeys, DriveTheMovementAxes) {
    for (SDL_Scancode k : GetParam().held) key(k, true);
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), GetParam().horizontal);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), GetParam().vertical);
    for (SDL_Scancode k : GetParam().held) key(k, false);
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
}

// Two cases show how keys combine. A and D give -1 and 1, which cancel to 0 while W still drives
// the vertical axis. W with the up arrow must read 1, not 2, so two keys for one direction count
// once.
INSTANTIATE_TEST_SUITE_P(Keys, MovementKeys,
                         ::testing::Values(AxisCase{"W", {SDL_SCANCODE_W}, 0, 1}, AxisCase{"S", {SDL_SCANCODE_S}, 0, -1},
                                           AxisCase{"A", {SDL_SCANCODE_A}, -1, 0}, AxisCase{"D", {SDL_SCANCODE_D}, 1, 0},
                                           AxisCase{"ArrowsDiagonal", {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 1, 1},
                                           AxisCase{"OppositesCancel", {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W}, 0, 1},
                                           AxisCase{"KeyAndArrowDoNotAddUp", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    SDL_Scancode key;
    const char* button;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.button; }

class NamedKeys : public Mapping, public ::testing::WithParamInterface<ButtonCase> {};

// Three frames follow one key: pressed (held and down), repeated (held, no new down edge),
// released (not held, up edge).
TEST_P(NamedKeys, HoldTheirButtonWithOneFrameOfDownAndUp) {
    const char* name = GetParam().button;
    key(GetParam().key, true);
    nextFrame();
    EXPECT_TRUE(input.getButton(name));
    EXPECT_TRUE(input.getButtonDown(name));
    key(GetParam().key, true, /*repeat=*/true);  // auto-repeat is not a new press
    nextFrame();
    EXPECT_TRUE(input.getButton(name));
    EXPECT_FALSE(input.getButtonDown(name));
    key(GetParam().key, false);
    nextFrame();
    EXPECT_FALSE(input.getButton(name));
    EXPECT_TRUE(input.getButtonUp(name));
}

// The tests are named by scancode because both shift keys map to Run1, and GoogleTest needs a
// unique name for each case of a suite.
INSTANTIATE_TEST_SUITE_P(Keys, NamedKeys,
                         ::testing::Values(ButtonCase{SDL_SCANCODE_LSHIFT, "Run1"}, ButtonCase{SDL_SCANCODE_RSHIFT, "Run1"},
                                           ButtonCase{SDL_SCANCODE_C, "Crouch"}, ButtonCase{SDL_SCANCODE_SPACE, "Jump"},
                                           ButtonCase{SDL_SCANCODE_TAB, "Inventory"}, ButtonCase{SDL_SCANCODE_R, "Reload"}),
                         [](const auto& info) { return std::to_string(int(info.param.key)); });

TEST_F(Mapping, AButtonHeldByTwoDevicesStaysDownUntilBothLetGo) {
    key(SDL_SCANCODE_SPACE, true);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    nextFrame();
    // The key goes up while the pad still holds Jump, so neither the held state may drop nor an up
    // edge appear. The edge belongs to the last holder, the pad's release below.
    key(SDL_SCANCODE_SPACE, false);
    nextFrame();
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButtonUp("Jump"));
    padButton(SDL_CONTROLLER_BUTTON_A, false);
    nextFrame();
    EXPECT_FALSE(input.getButton("Jump"));
    EXPECT_TRUE(input.getButtonUp("Jump"));
}

TEST_F(Mapping, PadFaceButtonsAndStart) {
    padButton(SDL_CONTROLLER_BUTTON_B, true);
    padButton(SDL_CONTROLLER_BUTTON_Y, true);
    padButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    padButton(SDL_CONTROLLER_BUTTON_X, true);
    nextFrame();
    EXPECT_TRUE(input.getButton("Reload"));
    EXPECT_TRUE(input.getButton("Crouch"));
    EXPECT_TRUE(input.getButton("Inventory"));
    EXPECT_TRUE(input.getButton("Run1"));
    // The four buttons pressed so far must not count as a pause request. After Start, the request
    // is taken without a frame in between, since it does not wait for endFrame.
    EXPECT_FALSE(mapper.takePauseRequest());
    padButton(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(mapper.takePauseRequest());
    EXPECT_FALSE(mapper.takePauseRequest());  // one press, one request
}

TEST_F(Mapping, EscapeAsksForThePauseOncePerPress) {
    key(SDL_SCANCODE_ESCAPE, true);
    // The repeat arrives before the request is taken, yet a single take must leave nothing behind.
    key(SDL_SCANCODE_ESCAPE, true, true);
    EXPECT_TRUE(mapper.takePauseRequest());
    EXPECT_FALSE(mapper.takePauseRequest());
}

TEST_F(Mapping, AFreeMouseMovesThePointerButNeitherLooksNorFires) {
    // The relative motion of 30, 40 is deliberately not zero: the look axes read 0 because the
    // mouse is not captured, not because it stood still.
    motion(200, 150, 30, 40);
    leftButton(true, 200, 150);
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 0.0f);
    EXPECT_FALSE(input.getButton("Fire"));
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerPressedThisFrame());
    // The game reads the pointer in framebuffer pixels from the bottom-left.
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition.y, 450.0f);
}

TEST_F(Mapping, ACapturedMouseLooksAndFires) {
    mapper.setMouseCaptured(true);
    // Motion adds up within a frame: 10 + 20 = 30 across and -5 + 0 = -5 down, which reads as +5
    // because the vertical axis is flipped.
    motion(0, 0, 10, -5);
    motion(0, 0, 20, 0);
    leftButton(true);
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 30 * InputMapper::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 5 * InputMapper::kMouseAxisPerPixel);  // up is positive
    EXPECT_TRUE(input.getButtonDown("Fire"));
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);  // motion is per frame, not accumulated
    EXPECT_TRUE(input.getButton("Fire"));
    mapper.setMouseCaptured(false);  // letting the mouse go lets go of the trigger
    nextFrame();
    EXPECT_FALSE(input.getButton("Fire"));
    EXPECT_TRUE(input.getButtonUp("Fire"));
}

// SDL can mirror a touch as mouse events marked with SDL_TOUCH_MOUSEID. If the mapper used them
// too, one touch would act twice, and with the mouse captured it would also turn the view and
// fire.
TEST_F(Mapping, MouseEventsMadeFromTouchesAreLeftToTheTouches) {
    mapper.setMouseCaptured(true);
    motion(5, 5, 50, 50, SDL_TOUCH_MOUSEID);
    leftButton(true, 5, 5, SDL_TOUCH_MOUSEID);
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(input.getButton("Fire"));
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(Mapping, TouchesGoThroughTheirPhasesAndReuseIds) {
    // SDL's finger id 77 becomes the small id 0. The position is 0.25 × 800 = 200 and (1 - 0.5) ×
    // 600 = 300, measured from the bottom.
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(200, 300));
    EXPECT_TRUE(input.pointerDown());
    finger(SDL_FINGERDOWN, 78, 0.5f, 0.0f);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_EQ(input.touch(1).position, Vec2(400, 600));  // the top edge is y = height

    nextFrame();
    // By the time beginFrame has run, a finger that has not moved since its Began phase reads
    // Stationary.
    mapper.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The finger went from 0.25 to 0.5 of the width: 0.25 × 800 = 200 pixels, with no change in
    // height.
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(200, 0));
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    // Finger 78 still rests on the screen, so pointerDown does not simply mean that some touch is
    // down.
    EXPECT_FALSE(input.pointerDown());

    nextFrame();
    mapper.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);  // the ended touch is gone a frame later
    // The remaining touch moved from index 1 to index 0 but kept its id. Code that follows a
    // finger over several frames has to compare fingerId, not the index.
    EXPECT_EQ(input.touch(0).fingerId, 1);
    finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f);
    EXPECT_EQ(input.touch(1).fingerId, 0);  // the lowest free id again
}

TEST_F(Mapping, ReleaseAllLetsGoOfEverything) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_C, true);
    // The mouse is not captured, so this press holds the pointer and not the trigger.
    leftButton(true);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    nextFrame();
    mapper.releaseAll();
    nextFrame();
    EXPECT_FALSE(input.getButton("Crouch"));
    EXPECT_TRUE(input.getButtonUp("Crouch"));
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.pointerDown());
    // The cancelled touch outlives endFrame, so the game has a frame in which to see it. The
    // beginFrame below is what removes it.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    mapper.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace fps::test

namespace fps::test {
namespace {

// A virtual game controller from SDL itself: the sticks and triggers as SDL reports them.
class VirtualPad : public ::testing::Test {
protected:
    // The order is fixed: the subsystem must run before a device can be attached, and the device
    // must exist before the mapper looks for controllers to open.
    void SetUp() override {
        // Other tests leave a hidden window open; SDL drops pad input while no window has focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        device = index;
        ASSERT_TRUE(SDL_IsGameController(index));
        // The test needs a joystick handle of its own, since SDL sets virtual axes and buttons
        // through one.
        stick = SDL_JoystickOpen(index);
        ASSERT_TRUE(stick);
        mapper.openControllers();
        ASSERT_EQ(mapper.controllerCount(), 1);
    }
    // GoogleTest runs this even when SetUp stopped at a failed ASSERT, so stick may still be null
    // and device still -1.
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Scales -1 to 1 to SDL's 16-bit range, so 0.6 becomes 19660. The update turns the new state
    // into queued events, and the loop hands them to the mapper until the queue is empty.
    void axis(SDL_GameControllerAxis a, float v) {
        SDL_JoystickSetVirtualAxis(stick, int(a), Sint16(v * 32767.0f));
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) mapper.handle(e);
    }
    void frame() {
        // A long frame of half a second makes the stick's look motion, which is a rate multiplied
        // by time, large enough to compare.
        mapper.endFrame(0.5f);
        ++time.frameCount;
    }

    int device = -1;
    SDL_Joystick* stick = nullptr;
    Time time;
    TouchInput input{time};
    InputMapper mapper{input};
};

TEST_F(VirtualPad, SticksMoveAndLookTriggersFire) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed forward: SDL's Y grows downward
    // What lies beyond the dead zone is stretched back to the full range: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5.
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f);
    // The pull is read as (raw + 1) / 2, so raw 1.0 is fully pulled. Raw 0.0 would read 0.5, right
    // at the threshold, which is why the release below goes to a negative value.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 1.0f, 1e-3f);
    EXPECT_NEAR(input.getAxis("Vertical"), 1.0f, 1e-3f);
    // 0.6 past a 0.2 dead zone is half way; half a second at full rate is 30.
    EXPECT_NEAR(input.getAxis("Mouse X"), 0.5f * InputMapper::kStickLookPerSecond * 0.5f, 0.05f);
    EXPECT_TRUE(input.getButtonDown("Fire"));

    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f);  // inside the dead zone
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    // A virtual pad's trigger spans the whole raw range: -0.2 raw reads 0.4 pulled, below the 0.5 threshold.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -0.2f);
    frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
    EXPECT_TRUE(input.getButtonUp("Fire"));
}

TEST_F(VirtualPad, UnpluggingLetsGoOfWhatItHeld) {
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper.handle(e);
    frame();
    ASSERT_TRUE(input.getButton("Jump"));
    SDL_JoystickClose(stick);
    // Cleared so that TearDown does not close the handle a second time. The same goes for device
    // after the detach.
    stick = nullptr;
    // Detaching puts the removal into SDL's queue, so the mapper learns of it from the poll that
    // follows.
    SDL_JoystickDetachVirtual(device);
    device = -1;
    while (SDL_PollEvent(&e)) mapper.handle(e);
    frame();
    EXPECT_EQ(mapper.controllerCount(), 0);
    EXPECT_FALSE(input.getButton("Jump"));
}

}  // namespace
}  // namespace fps::test
