/*
 * Feeds SDL mouse motion and a virtual game pad through the input mapper and reads the resulting
 * look axes back from the touch input. The fixture runs each test twice, with inversion off and
 * on, and the expected pitch changes sign between the runs while the expected turn does not.
 */
#include <gtest/gtest.h>

#include "engine/render/InputMapper.h"
#include "platform/InputBindings.h"
#include "platform/MemoryProgressStore.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

// Inverted look turns the pitch over at the input mapping, for the mouse and the pad alike; the
// turn left and right stays.
class InvertedLook : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        bindings.setInvertLook(GetParam());
        mapper.setBindings(&bindings);
        mapper.setViewport(800, 600, 800, 600);
        mapper.setMouseCaptured(true);
    }
    // Goes into the pitch expectations alone, so an inversion that spread to the turn would fail
    // the inverted run.
    float sign() const { return GetParam() ? -1.0f : 1.0f; }

    // Declaration order matters: input is built on time, bindings on store and log, and mapper on
    // input.
    Time time;
    TouchInput input{time};
    MemoryProgressStore store;
    Log log;
    InputBindings bindings{store, log};
    InputMapper mapper{input};
};

TEST_P(InvertedLook, FlipsTheMousePitchOnly) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 4;
    e.motion.yrel = -5;  // the mouse pushed away
    mapper.handle(e);
    mapper.endFrame(1.0f / 60.0f);
    // SDL counts y downwards, so yrel -5 is expected as +5 steps plain and -5 inverted.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), sign() * 5 * InputMapper::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 4 * InputMapper::kMouseAxisPerPixel);
}

TEST_P(InvertedLook, FlipsThePadPitchOnly) {
    // The test opens no window to hold focus, and SDL drops pad input in the background unless
    // this is set.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick);
    mapper.openControllers();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // pushed forward
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper.handle(e);
    mapper.endFrame(0.5f);
    // The stick is a rate, so the half-second frame above yields half of the per-second look.
    const float full = InputMapper::kStickLookPerSecond * 0.5f;
    EXPECT_NEAR(input.getAxis("Mouse Y"), sign() * full, 0.05f);
    EXPECT_NEAR(input.getAxis("Mouse X"), full, 0.05f);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

INSTANTIATE_TEST_SUITE_P(Look, InvertedLook, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Inverted" : "AsIs"; });

}  // namespace
}  // namespace fps::test
