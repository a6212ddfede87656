#pragma once
// One route for every keyboard, mouse, pad and touch event, window or script: the interface gets
// the pointer first, the menus get the keyboard (arrows and Tab move the focus, Enter presses it,
// Esc goes back one screen, closes a modal or a picker, resumes from pause), a controls screen
// waiting for a key gets the next one, and the rest are game controls through InputMapper. It also
// owns the mouse-capture rule: a click into the 3D view while playing takes the mouse, pausing gives
// it back, and resuming the same scene takes it again without another click.
// A scripted route has no window: the mouse counts as captured whenever a mission is in play.
#include <SDL2/SDL.h>  // the SDL2 folder spelled out: test targets do not get SDL's include path

#include <memory>
#include <string>

namespace fps {

class World;
class InputMapper;
class InterfaceInput;
struct InterfaceState;

class DesktopInput {
public:
    /// Below this time scale the game is paused by a screen: the mouse belongs to the interface.
    static constexpr float kPausedTimeScale = 0.01f;
    /// Object names Esc presses before the pause names, the frontmost first: going back one
    /// screen, closing a modal, resuming from pause.
    static constexpr const char* kBackButtonNames[] = {"BackBtn", "BackButton", "CloseBtn", "CloseButton", "CloseHintBtn", "ResumeBtn"};

    enum class Mode { Window, Scripted };
    DesktopInput(World& world, InterfaceState& state, Mode mode);
    ~DesktopInput();

    void setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void beginFrame();
    /// One event, as the window delivers it.
    void handle(const SDL_Event& e);
    /// After the frame's events: Esc's action, the capture rule.
    void afterEvents();
    void endFrame(float dt);
    /// The window lost the focus: everything held is let go and the mouse is given back.
    void focusLost();

    bool mouseCaptured() const;
    /// The game is running (not paused by a screen) with a 3D view in front.
    bool playing() const;
    /// Playing, and a mission's screen (one with a pause button) is in front.
    bool inMission() const;
    InputMapper& mapper() { return *mapper_; }
    InterfaceInput& ui() { return *ui_; }

    /// Esc's action without the event: what `key Escape` and the window both end in.
    void back();

private:
    bool menuKey(const SDL_KeyboardEvent& k);
    bool bindKey(const SDL_Event& e);

    World& world_;
    Mode mode_;
    std::unique_ptr<InputMapper> mapper_;
    std::unique_ptr<InterfaceInput> ui_;
    std::string sceneAtCapture_;
    bool awaitingPause_ = false;  ///< Esc gave the mouse back; it may be pausing the game
    bool resumeCapture_ = false;  ///< the mouse was given back by a pause: take it again on resume
};

}  // namespace fps
