/*
 * Turns SDL events into the buttons, axes, pointer and touches of a TouchInput. A frame runs in
 * the order beginFrame, handle for each event, endFrame: the first ages the touches of the last
 * frame, the second updates held buttons and sums mouse motion, and the last writes the axes from
 * keys, sticks and that sum. Buttons go through hold, which tracks who is holding each one, so
 * keyboard, mouse and pads can share a button.
 */
#include "engine/render/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/TouchInput.h"

namespace fps {

namespace {

// With a zone of 0.2, a value of 0.1 gives 0, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1.
// copysign restores the direction, so -0.6 gives -0.5.
float deadZone(float v, float zone) {
    if (std::abs(v) < zone) return 0.0f;
    // Rescale so motion starts at 0 just outside the dead zone.
    return std::copysign((std::abs(v) - zone) / (1.0f - zone), v);
}

}  // namespace

InputMapper::InputMapper(TouchInput& input) : input_(input) {}

InputMapper::~InputMapper() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

// Picks up the pads already connected. The loop index is a device index, which shifts as pads come
// and go, so the map is keyed by the instance id that later events carry.
void InputMapper::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
}

void InputMapper::setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, because toPointer divides by the window size and a minimised window may report
    // 0.
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    drawableW_ = std::max(drawableWidth, 1);
    drawableH_ = std::max(drawableHeight, 1);
}

void InputMapper::setMouseCaptured(bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    // Motion summed under the old mode must not turn the view under the new one.
    mouseDx_ = mouseDy_ = 0;
    // Firing belongs to the captured mouse only; a held button must not outlive the capture.
    if (!captured) hold("Fire", "mouse", false);
}

// Presses a button when its first holder arrives and releases it when the last one leaves. With
// Space and a pad's A both down, Jump is pressed once and letting go of Space does not release it.
// Holders form a set, so a repeated press from one source changes nothing, and releasing a button
// that the source does not hold is harmless.
void InputMapper::hold(const std::string& button, const std::string& source, bool down) {
    auto& who = holders_[button];
    bool wasHeld = !who.empty();
    if (down) who.insert(source);
    else who.erase(source);
    if (!wasHeld && !who.empty()) input_.press(button);
    if (wasHeld && who.empty()) input_.release(button);
}

void InputMapper::releaseAll() {
    for (auto& [button, who] : holders_)
        if (!who.empty()) {
            // With the holders gone, a key-up that arrives later finds nothing to release and
            // sends no second one.
            who.clear();
            input_.release(button);
        }
    left_ = right_ = up_ = down_ = false;
    mouseDx_ = mouseDy_ = 0;
    input_.setPointer(false);
    // Cancelled touches stay in the list for the game to see until the next beginFrame removes
    // them. Clearing the finger ids makes handleFinger ignore further events from fingers still on
    // the screen.
    for (Touch& t : input_.touches()) t.phase = TouchPhase::Canceled;
    fingerIds_.clear();
}

bool InputMapper::takePauseRequest() {
    // Reading the request clears it, so one press of Escape or Start is reported once.
    bool p = pauseRequested_;
    pauseRequested_ = false;
    return p;
}

void InputMapper::beginFrame() {
    auto& touches = input_.touches();
    // Finished touches stay for one frame so the game can see them end. This must run before the
    // frame's events: afterwards it would remove fresh Ended touches unseen and turn new Began
    // ones into Stationary.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

void InputMapper::handleKey(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    if (down && k.repeat) return;
    // The scancode tells keys that share a button apart: with both Shift keys down, letting go of
    // one keeps Run1 held.
    const std::string source = "key" + std::to_string(int(k.keysym.scancode));
    switch (k.keysym.scancode) {
        case SDL_SCANCODE_W: case SDL_SCANCODE_UP: up_ = down; break;
        case SDL_SCANCODE_S: case SDL_SCANCODE_DOWN: down_ = down; break;
        case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: left_ = down; break;
        case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: right_ = down; break;
        case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: hold("Run1", source, down); break;
        case SDL_SCANCODE_C: hold("Crouch", source, down); break;
        case SDL_SCANCODE_SPACE: hold("Jump", source, down); break;
        case SDL_SCANCODE_TAB: hold("Inventory", source, down); break;
        case SDL_SCANCODE_R: hold("Reload", source, down); break;
        case SDL_SCANCODE_ESCAPE: if (down) pauseRequested_ = true; break;
        default: break;
    }
}

void InputMapper::handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // SDL gives 0..1 across the window from the top; the game reads pixels from the bottom-left.
    Vec2 pos{f.x * float(drawableW_), (1.0f - f.y) * float(drawableH_)};
    auto& touches = input_.touches();
    if (type == SDL_FINGERDOWN) {
        // Takes the lowest free number, since SDL's own finger ids can be any value. With fingers
        // 0 and 1 down, lifting 0 frees it, and the next finger to land becomes 0 and so the
        // pointer.
        int id = 0;
        while (std::any_of(fingerIds_.begin(), fingerIds_.end(), [id](auto& kv) { return kv.second == id; })) ++id;
        fingerIds_[f.fingerId] = id;
        touches.push_back(Touch{id, pos, Vec2(0, 0), TouchPhase::Began});
        // The first finger is the pointer, as the left button is.
        if (id == 0) {
            input_.pointerPosition = pos;
            input_.setPointer(true);
        }
        return;
    }
    auto it = fingerIds_.find(f.fingerId);
    if (it == fingerIds_.end()) return;
    for (Touch& t : touches) {
        // A finger number can be reused within a frame, so an Ended touch with the same number may
        // still be listed; it must not follow the new finger.
        if (t.fingerId != it->second || t.phase == TouchPhase::Ended) continue;
        t.deltaPosition += pos - t.position;
        t.position = pos;
        if (t.fingerId == 0) input_.pointerPosition = pos;
        // A finger that lands and moves within one frame stays Began, so the game does not miss
        // the start of the touch.
        if (type == SDL_FINGERUP) t.phase = TouchPhase::Ended;
        else if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
    if (type == SDL_FINGERUP) {
        if (it->second == 0) input_.setPointer(false);
        fingerIds_.erase(it);
    }
}

Vec2 InputMapper::toPointer(int windowX, int windowY) const {
    float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
    // With an 800 by 600 window on a 1600 by 1200 drawable, window position (100, 50) becomes
    // (200, 1100): scaled by 2, then flipped to count from the bottom.
    return {float(windowX) * sx, float(drawableH_) - float(windowY) * sy};
}

// True means the event was used up here. An uncaptured mouse updates the pointer and still returns
// false, which leaves the event open to the caller.
bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            return true;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; handleFinger already covers those, so
            // they are skipped here and for the buttons.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            if (!captured_) {
                input_.pointerPosition = toPointer(e.motion.x, e.motion.y);
                return false;
            }
            // Added up, because several motion events can arrive in one frame; endFrame uses the
            // sum and clears it.
            mouseDx_ += float(e.motion.xrel);
            mouseDy_ += float(e.motion.yrel);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // While captured, only relative motion matters, so the pointer position is left where
            // it was.
            if (!captured_) input_.pointerPosition = toPointer(e.button.x, e.button.y);
            input_.setPointer(down);
            if (!captured_) return false;
            hold("Fire", "mouse", down);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event which is a device index; in the other controller events it is the
            // instance id, hence the lookup before storing.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // Whatever that pad held is let go.
                for (const char* b : {"Jump", "Crouch", "Run1", "Inventory", "Reload", "Fire"})
                    hold(b, "pad" + std::to_string(e.cdevice.which), false);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Must be spelled the same as in the removal and trigger cases, or a pad's holds would
            // not be let go.
            const std::string source = "pad" + std::to_string(e.cbutton.which);
            switch (SDL_GameControllerButton(e.cbutton.button)) {
                case SDL_CONTROLLER_BUTTON_A: hold("Jump", source, down); break;
                case SDL_CONTROLLER_BUTTON_B: hold("Crouch", source, down); break;
                case SDL_CONTROLLER_BUTTON_X: hold("Reload", source, down); break;
                case SDL_CONTROLLER_BUTTON_Y: hold("Inventory", source, down); break;
                case SDL_CONTROLLER_BUTTON_LEFTSTICK: hold("Run1", source, down); break;
                case SDL_CONTROLLER_BUTTON_START: if (down) pauseRequested_ = true; break;
                default: break;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Triggers fire; sticks are read in endFrame.
            const std::string source = "pad" + std::to_string(e.caxis.which);
            auto it = controllers_.find(e.caxis.which);
            if (it != controllers_.end() &&
                (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
                // Both triggers are read whichever one moved, as they share one source: easing off
                // the left while the right is still pulled keeps Fire held.
                float l = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f;
                float r = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
                hold("Fire", source, std::max(l, r) > kTriggerThreshold);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e.tfinger, e.type);
            return true;
        default:
            return false;
    }
}

float InputMapper::padAxis(SDL_GameControllerAxis axis) const {
    // The largest deflection of any pad wins, so a second resting pad does not cancel the first.
    float best = 0.0f;
    for (auto& [id, pad] : controllers_) {
        float v = deadZone(float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, kStickDeadZone);
        if (std::abs(v) > std::abs(best)) best = v;
    }
    // SDL's axis reaches -32768, which divided by 32767 falls just below -1.
    return std::clamp(best, -1.0f, 1.0f);
}

void InputMapper::endFrame(float dt) {
    // Opposite keys cancel to 0. Keys and stick add up, so a held D with the stick at 0.5 gives
    // 1.5, which the clamp below brings back to 1.
    float h = float(right_) - float(left_);
    float v = float(up_) - float(down_);
    if (!controllers_.empty()) {
        h += padAxis(SDL_CONTROLLER_AXIS_LEFTX);
        v -= padAxis(SDL_CONTROLLER_AXIS_LEFTY);  // SDL's stick Y grows downward
    }
    input_.setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    input_.setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));

    // The look axes are amounts for this frame and are not clamped, so a fast flick keeps its full
    // size. Mouse motion is already a distance, while a stick gives a rate and is multiplied by
    // dt, so that the turning speed does not depend on the frame rate.
    float lookX = mouseDx_ * kMouseAxisPerPixel;
    float lookY = -mouseDy_ * kMouseAxisPerPixel;  // moving the mouse away looks up
    if (!controllers_.empty()) {
        lookX += padAxis(SDL_CONTROLLER_AXIS_RIGHTX) * kStickLookPerSecond * dt;
        lookY -= padAxis(SDL_CONTROLLER_AXIS_RIGHTY) * kStickLookPerSecond * dt;
    }
    input_.setAxis("Mouse X", lookX);
    input_.setAxis("Mouse Y", lookY);
    // Without this, motion from this frame would be applied again in the next.
    mouseDx_ = mouseDy_ = 0;
}

}  // namespace fps
