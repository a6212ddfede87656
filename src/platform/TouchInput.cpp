#include "platform/TouchInput.h"

#include "platform/World.h"

namespace fps {

float TouchInput::getAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool TouchInput::getButton(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool TouchInput::getButtonDown(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.downFrame == time_.frameCount;
}

bool TouchInput::getButtonUp(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.upFrame == time_.frameCount;
}

// Input set between frames belongs to the next frame: that is when components read it.
void TouchInput::press(const std::string& name) {
    Button& b = buttons_[name];
    // Repeated presses while held keep the first stamp, so key repeat gives no second "down".
    if (b.held) return;
    b.held = true;
    b.downFrame = time_.frameCount + 1;
}

void TouchInput::release(const std::string& name) {
    Button& b = buttons_[name];
    if (!b.held) return;
    if (b.downFrame > time_.frameCount) {
        b.releaseNext = true;  // the coming frame sees the press; the one after sees it let go
        return;
    }
    b.held = false;
    b.upFrame = time_.frameCount + 1;
}

// Tapped after frame 10, the button is down in frame 11; onFrame then lets go, and getButtonUp is
// true in frame 12.
void TouchInput::tap(const std::string& name) {
    press(name);
    buttons_[name].releaseNext = true;
}

void TouchInput::setPointer(bool held) {
    if (held && !pointerHeld_) pointerDownFrame_ = time_.frameCount + 1;
    if (held) pointerReleaseNext_ = false;
    // As with buttons: a release before the frame saw the press waits until it has.
    if (!held && pointerHeld_ && pointerDownFrame_ > time_.frameCount) {
        pointerReleaseNext_ = true;
        return;
    }
    pointerHeld_ = held;
}

void TouchInput::onFrame(World& world, float) {
    // Runs after the frame's onFrame calls: what was pressed this frame has been seen.
    for (auto& [name, b] : buttons_)
        if (b.releaseNext && b.downFrame <= world.time().frameCount) {
            b.releaseNext = false;
            b.held = false;
            b.upFrame = world.time().frameCount + 1;
        }
    if (pointerReleaseNext_ && pointerDownFrame_ <= world.time().frameCount) {
        pointerReleaseNext_ = false;
        pointerHeld_ = false;
    }
    for (auto& t : touches_) t.deltaPosition = Vec2(0, 0);
}

}  // namespace fps
