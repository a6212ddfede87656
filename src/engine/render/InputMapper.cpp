/*
 * Turns SDL events into the named buttons, axes, pointer and touches of a TouchInput. A frame runs
 * beginFrame, then handle for its events, then endFrame: the first ages the touches, the events
 * record what is held and add up mouse motion, and the last writes the axes and clears that
 * motion. Held buttons and directions are kept as sets of sources such as a key or a pad, so two
 * devices can share one control. Mouse buttons and mouse look reach the game's controls only while
 * the mouse is captured.
 */
#include "engine/render/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/InputBindings.h"
#include "platform/TouchInput.h"

namespace fps {

namespace {

float deadZone(float v, float zone) {
    if (std::abs(v) < zone) return 0.0f;
    // Rescale so motion starts at 0 just outside the dead zone.
    return std::copysign((std::abs(v) - zone) / (1.0f - zone), v);
}

}  // namespace

InputMapper::InputMapper(TouchInput& input) : input_(input) {}

// Closes the pads still open, so the mapper must be destroyed before SDL's controller subsystem is
// shut down.
InputMapper::~InputMapper() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void InputMapper::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Pads are keyed by instance id, not by the loop's device index, because the removal,
        // button and axis events name a pad by its instance id.
        if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
}

// Sizes are raised to at least 1 because toPointer divides by the window size, which may be
// reported as zero.
void InputMapper::setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    drawableW_ = std::max(drawableWidth, 1);
    drawableH_ = std::max(drawableHeight, 1);
}

void InputMapper::setMouseCaptured(bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    // Motion gathered before the switch is dropped, so the view does not jump when the capture
    // changes.
    mouseDx_ = mouseDy_ = 0;
    // The mouse's buttons act only while captured; nothing they hold may outlive the capture.
    if (captured) return;
    // The names are copied first because hold() looks its button up in holders_, the map being
    // walked here.
    std::vector<std::string> names;
    for (auto& [button, who] : holders_) names.push_back(button);
    // The source names must be spelled as handle() spells them. Letting go of a button the mouse
    // does not hold changes nothing, and one that a key also holds stays down. Directions live in
    // their own sets, so they are cleared separately.
    for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b) {
        const std::string source = "mouse" + std::to_string(b);
        for (const std::string& button : names) hold(button, source, false);
        for (auto* dir : {&left_, &right_, &up_, &down_}) dir->erase(source);
    }
}

// Tells the game only about the first hold and the last release. If a key and a pad both hold
// Jump, the second adds no press, and Jump is released only when both have let go. A repeated down
// or a stray up from one source has no effect.
void InputMapper::hold(const std::string& button, const std::string& source, bool down) {
    auto& who = holders_[button];
    bool wasHeld = !who.empty();
    if (down) who.insert(source);
    else who.erase(source);
    if (!wasHeld && !who.empty()) input_.press(button);
    if (wasHeld && who.empty()) input_.release(button);
}

// Lets go of everything at once, for when the matching up events may not arrive. If they do arrive
// later, they find empty sets and no finger ids, so no button is released twice.
void InputMapper::releaseAll() {
    for (auto& [button, who] : holders_)
        if (!who.empty()) {
            who.clear();
            input_.release(button);
        }
    left_.clear();
    right_.clear();
    up_.clear();
    down_.clear();
    mouseDx_ = mouseDy_ = 0;
    input_.setPointer(false);
    // Cancelled touches stay in the list until the next beginFrame removes them, so the game can
    // still see the cancellation.
    for (Touch& t : input_.touches()) t.phase = TouchPhase::Canceled;
    fingerIds_.clear();
}

// Reading the request clears it, so several presses between two calls count as one pause.
bool InputMapper::takePauseRequest() {
    bool p = pauseRequested_;
    pauseRequested_ = false;
    return p;
}

// Must run before the frame's events. A touch that ended stays visible for the rest of its frame
// and is dropped here; the others become stationary until an event moves them.
void InputMapper::beginFrame() {
    auto& touches = input_.touches();
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

std::string InputMapper::keyName(SDL_Scancode code) { return SDL_GetScancodeName(code); }

std::string InputMapper::mouseButtonName(int button) { return "Mouse" + std::to_string(button); }

// Mouse names are tried first because SDL knows only keyboard names. An empty name is no key, so
// the answer for it is false.
bool InputMapper::isKeyName(const std::string& name) {
    for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b)
        if (name == mouseButtonName(b)) return true;
    return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

std::vector<std::string> InputMapper::actionsOn(const std::string& name) const {
    if (bindings_) return bindings_->actionsOn(name);
    std::vector<std::string> out;
    // Without bindings the built-in keys apply. An empty second key means there is none, and the
    // check keeps a key that SDL has no name for from matching it. One key may trigger several
    // actions.
    for (const InputAction& a : InputBindings::actions())
        if (name == a.defaultKey || (*a.secondKey && name == a.secondKey)) out.push_back(a.name);
    return out;
}

// Passes one key or mouse button on to each action bound to it, and returns whether there was one,
// for presses and releases alike.
bool InputMapper::act(const std::string& name, const std::string& source, bool down) {
    const std::vector<std::string> actions = actionsOn(name);
    auto direction = [&](std::set<std::string>& held) {
        if (down) held.insert(source);
        else held.erase(source);
    };
    for (const std::string& a : actions) {
        // Directions go into sets that endFrame turns into axes. Run is held under the name Run1,
        // which the pad's stick click uses too, so the two share one hold. Pause reacts to the
        // press only, and its release does not withdraw the request.
        if (a == "MoveForward") direction(up_);
        else if (a == "MoveBack") direction(down_);
        else if (a == "MoveLeft") direction(left_);
        else if (a == "MoveRight") direction(right_);
        else if (a == "Run") hold("Run1", source, down);
        else if (a == "Pause") pauseRequested_ = pauseRequested_ || down;
        else hold(a, source, down);  // Fire, Reload, Crouch, Jump, Inventory, Grenade, HealthKit, PickUp: the game's button names
    }
    return !actions.empty();
}

void InputMapper::handleKey(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    if (down && k.repeat) return;
    input_.setLastInput(InputKind::KeyboardMouse);
    // The source is the physical key, so its press and release match whatever the keyboard layout
    // is.
    const std::string source = "key" + std::to_string(int(k.keysym.scancode));
    act(keyName(k.keysym.scancode), source, down);
    // Esc always goes back or pauses, whatever the pause action is on.
    if (down && k.keysym.scancode == SDL_SCANCODE_ESCAPE) pauseRequested_ = true;
}

void InputMapper::handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // SDL gives 0..1 across the window from the top; the game reads pixels from the bottom-left.
    Vec2 pos{f.x * float(drawableW_), (1.0f - f.y) * float(drawableH_)};
    auto& touches = input_.touches();
    if (type == SDL_FINGERDOWN) {
        // A finger gets the lowest free number. With fingers 0 and 1 down, lifting 0 and touching
        // again gives the new finger 0, and it becomes the pointer.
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
    // A finger without an id, such as one forgotten by releaseAll, is ignored until it touches
    // down again.
    if (it == fingerIds_.end()) return;
    for (Touch& t : touches) {
        // Within one frame a finger can lift and a new one take its number, leaving two touches
        // with the same id. Skipping the ended one keeps the new finger from moving it.
        if (t.fingerId != it->second || t.phase == TouchPhase::Ended) continue;
        t.deltaPosition += pos - t.position;
        t.position = pos;
        if (t.fingerId == 0) input_.pointerPosition = pos;
        // A touch that began this frame keeps that phase even if it moves, so the game does not
        // miss its start. A lift overrides it.
        if (type == SDL_FINGERUP) t.phase = TouchPhase::Ended;
        else if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
    if (type == SDL_FINGERUP) {
        if (it->second == 0) input_.setPointer(false);
        fingerIds_.erase(it);
    }
}

// Scales window points to framebuffer pixels and flips y. With a 1280 by 720 window on a 2560 by
// 1440 framebuffer, (100, 50) becomes (200, 1340).
Vec2 InputMapper::toPointer(int windowX, int windowY) const {
    float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
    return {float(windowX) * sx, float(drawableH_) - float(windowY) * sy};
}

bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key);
            return true;
        case SDL_MOUSEMOTION:
            // SDL also sends touches as mouse events. They are handled as fingers below, so taking
            // them here would count them twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input_.setLastInput(InputKind::KeyboardMouse);
            if (!captured_) {
                input_.pointerPosition = toPointer(e.motion.x, e.motion.y);
                return false;
            }
            // Several motion events can arrive in one frame, so they are added up for endFrame.
            mouseDx_ += float(e.motion.xrel);
            mouseDy_ += float(e.motion.yrel);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            input_.setLastInput(InputKind::KeyboardMouse);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // While captured the pointer keeps its last free position, but the left button
                // still marks it as down or up.
                if (!captured_) input_.pointerPosition = toPointer(e.button.x, e.button.y);
                input_.setPointer(down);
            }
            // The mouse's buttons are game controls only while it is captured.
            if (!captured_) return false;
            return act(mouseButtonName(e.button.button), "mouse" + std::to_string(e.button.button), down);
        }
        case SDL_CONTROLLERDEVICEADDED:
            // This event carries a device index, which is what opening needs, while the removal
            // event below carries an instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The names let go below must cover each button the pad cases can hold, or one would
            // stay down after the pad is unplugged.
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
            input_.setLastInput(InputKind::Pad);
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const std::string source = "pad" + std::to_string(e.cbutton.which);
            // The source includes the pad's id, so two pads can hold the same button
            // independently.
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
                // Both triggers are read instead of the event's own value, since they share one
                // source: releasing the left while the right is still pulled must not stop the
                // fire.
                float l = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f;
                float r = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
                hold("Fire", source, std::max(l, r) > kTriggerThreshold);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            input_.setLastInput(InputKind::Touch);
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
        // The dead zone is applied to each pad before comparing, so the drift of a resting stick
        // counts as zero.
        float v = deadZone(float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, kStickDeadZone);
        if (std::abs(v) > std::abs(best)) best = v;
    }
    // The raw axis reaches down to -32768, which divided by 32767 falls slightly below -1.
    return std::clamp(best, -1.0f, 1.0f);
}

void InputMapper::endFrame(float dt) {
    // Opposite directions cancel: left and right together give 0.
    float h = float(!right_.empty()) - float(!left_.empty());
    float v = float(!up_.empty()) - float(!down_.empty());
    if (!controllers_.empty()) {
        h += padAxis(SDL_CONTROLLER_AXIS_LEFTX);
        v -= padAxis(SDL_CONTROLLER_AXIS_LEFTY);  // SDL's stick Y grows downward
    }
    const bool moving = h != 0 || v != 0;
    // With quiet axes an idle frame writes nothing, except the first one after movement. That one
    // writes the zeros, without which the axes would keep their last value and the player would go
    // on walking.
    if (!quietIdleAxes_ || moving || movedLastFrame_) {
        // A key and a stick pushed the same way can add up to 2, so the sum is limited to full
        // speed.
        input_.setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
        input_.setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
    }
    movedLastFrame_ = moving;

    float lookX = mouseDx_ * kMouseAxisPerPixel;
    float lookY = -mouseDy_ * kMouseAxisPerPixel;  // moving the mouse away looks up
    if (!controllers_.empty()) {
        // A stick gives a turning rate and is multiplied by the frame time. Mouse motion is
        // already a distance for this frame, so it is not.
        lookX += padAxis(SDL_CONTROLLER_AXIS_RIGHTX) * kStickLookPerSecond * dt;
        lookY -= padAxis(SDL_CONTROLLER_AXIS_RIGHTY) * kStickLookPerSecond * dt;
    }
    // Inverting comes after mouse and stick are added, so it applies to both.
    if (bindings_ && bindings_->invertLook()) lookY = -lookY;
    if (!quietIdleAxes_ || lookX != 0 || lookY != 0) {
        input_.setAxis("Mouse X", lookX);
        input_.setAxis("Mouse Y", lookY);
    }
    // Without this reset the same motion would turn the view again in the next frame.
    mouseDx_ = mouseDy_ = 0;
}

}  // namespace fps
