#pragma once
// The mouse, touches and keyboard as the interface sees them: clicks go to the topmost interactable
// widget under the pointer, drags move sliders and scroll views, the wheel scrolls, typed text goes
// to the focused input field. Works on the layout the last frame drew, so what is hit is what shows.
#include <SDL.h>

#include <string>

namespace fps {

class World;
class FrameRenderer;

class InterfaceInput {
public:
    /// Object names the Esc key and a pad's Start look for, in this order.
    static constexpr const char* kPauseButtonNames[] = {"PauseBtn", "PauseButton", "BtnPause", "Pause"};

    explicit InterfaceInput(FrameRenderer& renderer);

    void setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Returns true when the interface used the event (the game controls then do not see it).
    bool handle(World& world, const SDL_Event& e);
    /// An input field has the keyboard.
    bool typing() const { return typing_; }

    /// Clicks the first active, interactable button on an object with one of the pause names.
    static bool pressPauseButton(World& world, std::string& why);

private:
    FrameRenderer& renderer_;
    bool typing_ = false;
    int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
};

}  // namespace fps
