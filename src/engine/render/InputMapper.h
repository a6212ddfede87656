#pragma once
// Maps keyboard, mouse, game controllers and touch screens onto the TouchInput service the game
// reads: WASD/arrows and the left stick drive "Horizontal"/"Vertical", mouse motion (while captured)
// and the right stick drive "Mouse X"/"Mouse Y", and keys and pad buttons hold named buttons
// ("Run1", "Crouch", "Jump", "Inventory", "Reload"; the captured left button and the triggers "Fire").
// Keys and mouse buttons go through the player's InputBindings (the defaults without one);
// docs/controls.md lists the bindings. Every device event also records the last input kind.
#include <SDL2/SDL.h>  // the SDL2 folder spelled out: test targets do not get SDL's include path

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace fps {

class TouchInput;
class InputBindings;

class InputMapper {
public:
    /// "Mouse X" per pixel of motion (the usual mouse-axis sensitivity).
    static constexpr float kMouseAxisPerPixel = 0.1f;
    /// "Mouse X" per second at full right-stick deflection.
    static constexpr float kStickLookPerSecond = 60.0f;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerThreshold = 0.5f;

    explicit InputMapper(TouchInput& input);
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    /// The bindings keys and mouse buttons are read through; null means the defaults.
    void setBindings(const InputBindings* bindings) { bindings_ = bindings; }
    /// The window library's name of a key ("W", "Left Shift") and of a mouse button ("Mouse1").
    static std::string keyName(SDL_Scancode code);
    static std::string mouseButtonName(int button);
    /// A key or mouse button name the window can deliver.
    static bool isKeyName(const std::string& name);
    /// With idle axes quiet, axes are written only while keys drive them (or on the frame they let
    /// go), so a script's own axis values survive; a window writes them every frame.
    void setQuietIdleAxes(bool quiet) { quietIdleAxes_ = quiet; }

    /// Opens the game controllers already plugged in (SDL's game-controller subsystem must be up).
    void openControllers();
    /// Before the frame's events: touches that ended last frame go, moved ones become stationary.
    void beginFrame();
    /// One event; returns true when it was a game control (keys, pad, touches, look).
    bool handle(const SDL_Event& e);
    /// After the events: writes the axes for the frame about to be stepped (dt scales stick look).
    void endFrame(float dt);

    /// Captured: mouse motion looks and the left button fires. Free: the mouse is for the interface.
    void setMouseCaptured(bool captured);
    bool mouseCaptured() const { return captured_; }
    /// The framebuffer size touches and the pointer are scaled to (pixels, origin bottom-left).
    void setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// Esc or a pad's Start was pressed since the last call.
    bool takePauseRequest();
    /// Drops every held button and axis (focus lost, scene switched): nothing stays stuck down.
    void releaseAll();

    int controllerCount() const { return int(controllers_.size()); }

private:
    void hold(const std::string& button, const std::string& source, bool down);
    void handleKey(const SDL_KeyboardEvent& k);
    /// What the actions on a key or mouse button do; false when nothing is bound to it.
    bool act(const std::string& keyName, const std::string& source, bool down);
    std::vector<std::string> actionsOn(const std::string& keyName) const;
    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    float padAxis(SDL_GameControllerAxis axis) const;
    /// Window coordinates (top-left origin) to framebuffer pixels from the bottom-left.
    Vec2 toPointer(int windowX, int windowY) const;

    TouchInput& input_;
    bool captured_ = false;
    bool pauseRequested_ = false;
    const InputBindings* bindings_ = nullptr;
    bool quietIdleAxes_ = false;
    bool movedLastFrame_ = false;
    // Keys held that drive the movement axes (two keys may hold one direction).
    std::set<std::string> left_, right_, up_, down_;
    float mouseDx_ = 0, mouseDy_ = 0;
    /// Who holds each named button (a key and a pad button may both hold "Jump").
    std::map<std::string, std::set<std::string>> holders_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingerIds_;
    int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
};

}  // namespace fps
