#pragma once
// Touch controls read by axis and button name: "Horizontal", "Vertical", "Mouse X", "Mouse Y" and
// named buttons (held / pressed this frame / released this frame), touches and the pointer button.
// The window maps keyboard, mouse and gamepad onto it; headless runs set it from scripts.
#include <map>
#include <string>
#include <vector>

#include "platform/EngineService.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace fps {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Where the player's last input came from: touch-only controls show only after a touch.
enum class InputKind { Touch, KeyboardMouse, Pad };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  ///< movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class TouchInput : public EngineService {
public:
    explicit TouchInput(const Time& time) : time_(time) {}

    /// Raw axis value (no smoothing); 0 for an axis never set.
    float getAxis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    bool getButton(const std::string& name) const;
    bool getButtonDown(const std::string& name) const;
    bool getButtonUp(const std::string& name) const;
    void press(const std::string& name);
    void release(const std::string& name);
    /// Pressed now and released at the end of the next frame: one frame of "down". A release that
    /// comes before the frame has seen its press (a quick tap between two frames) becomes a tap, so
    /// the press is never lost to a reader of "held".
    void tap(const std::string& name);

    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(size_t(i)); }
    std::vector<Touch>& touches() { return touches_; }

    /// The primary pointer (mouse button 0 or first touch).
    bool pointerDown() const { return pointerHeld_; }
    bool pointerPressedThisFrame() const { return pointerDownFrame_ == time_.frameCount; }
    void setPointer(bool held);
    Vec2 pointerPosition{0, 0};

    /// Headless runs and phones start as touch; the window sets it from each device event.
    InputKind lastInput() const { return lastInput_; }
    void setLastInput(InputKind kind) { lastInput_ = kind; }

    /// Advances "this frame": run by the world after every frame.
    void onFrame(World&, float) override;

private:
    struct Button {
        bool held = false;
        long downFrame = -10;
        long upFrame = -10;
        bool releaseNext = false;
    };
    std::map<std::string, float> axes_;
    std::map<std::string, Button> buttons_;
    std::vector<Touch> touches_;
    bool pointerHeld_ = false;
    long pointerDownFrame_ = -10;
    bool pointerReleaseNext_ = false;
    InputKind lastInput_ = InputKind::Touch;
    const Time& time_;
};

}  // namespace fps
