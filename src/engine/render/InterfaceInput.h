#pragma once
// The mouse, touches and keyboard as the interface sees them. A press goes to the topmost widget
// graphic under the pointer and from there to the nearest widget on it or above it that takes
// input (so a panel's picture shields the buttons behind it): a button is held and clicks when
// released over itself, a slider follows the drag, an input field takes the keyboard, a dropdown
// opens its list, a scroll view follows the drag (also when the drag starts on a button inside it)
// and the wheel. Works on the layout the last frame drew, so what is hit is what shows.
#include <SDL2/SDL.h>  // the SDL2 folder spelled out: test targets do not get SDL's include path

#include <string>

#include "platform/Math.h"

namespace fps {

class World;
class InterfaceRenderer;
struct InterfaceState;

class InterfaceInput {
public:
    /// Object names the Esc key and a pad's Start look for, in this order.
    static constexpr const char* kPauseButtonNames[] = {"PauseBtn", "PauseButton", "BtnPause", "Pause"};
    /// Pixels a press may travel before it becomes a drag of the scroll view around it.
    static constexpr float kDragThreshold = 8.0f;
    /// Canvas units one wheel notch scrolls.
    static constexpr float kWheelStep = 40.0f;

    explicit InterfaceInput(InterfaceRenderer& renderer);
    explicit InterfaceInput(InterfaceState& state) : state_(state) {}

    void setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Returns true when the interface used the event (the game controls then do not see it).
    bool handle(World& world, const SDL_Event& e);
    /// An input field has the keyboard.
    bool typing() const;
    /// Some widget graphic is under this framebuffer point (top-left origin).
    bool over(Vec2 pixel) const;
    /// Lets go of whatever is held (focus lost): a held button does not click.
    void cancel();

    /// Clicks the first active, usable widget on an object with one of the pause names.
    static bool pressPauseButton(World& world, std::string& why);
    /// Some active, usable widget has one of the pause names: a mission screen is in front.
    static bool pauseButtonShown(World& world);

private:
    Vec2 toPixels(int windowX, int windowY) const;
    bool pointerDown(Vec2 p);
    bool pointerMoved(Vec2 p, Vec2 delta);
    bool pointerUp(Vec2 p);
    bool wheel(Vec2 p, float dx, float dy);
    bool key(const SDL_KeyboardEvent& k);
    void unfocus();
    void dragSlider(Vec2 p);

    InterfaceState& state_;
    Vec2 pressAt_{0, 0};
    float dragScale_ = 1.0f;  ///< pixels per canvas unit where the drag started
    int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
};

}  // namespace fps
