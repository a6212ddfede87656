#pragma once
// The player's desktop settings: window mode and size, vsync, a frame cap, the field of view and
// inverted look. Each is saved in the progress store under its own key the moment it changes and
// used at once: the window through the world's DisplayControl (none headless: stored and read back,
// nothing on screen changes), the field of view on every scene's main camera, the inverted look on
// the input bindings. A saved value that cannot be used is logged once and its default used; the
// saved value stays as it is.
#include <string>
#include <vector>

#include "foundation/SavedSetting.h"
#include "platform/DisplayControl.h"
#include "platform/EngineService.h"

namespace fps {

class World;

struct DisplayChoices {
    WindowMode windowMode = WindowMode::Windowed;
    int width = 0;   ///< 0: the size the window opened at
    int height = 0;
    bool vsync = true;
    int frameCap = 0;          ///< frames per second, 0 for none
    float fieldOfView = 0.0f;  ///< degrees; 0 keeps each camera's own
    bool invertLook = false;
};

class DisplaySettings : public EngineService {
public:
    static constexpr const char* kWindowModeKey = "Display.WindowMode";
    static constexpr const char* kWidthKey = "Display.Width";
    static constexpr const char* kHeightKey = "Display.Height";
    static constexpr const char* kVSyncKey = "Display.VSync";
    static constexpr const char* kFrameCapKey = "Display.FrameCap";
    static constexpr const char* kFieldOfViewKey = "View.FieldOfView";
    static constexpr const char* kInvertLookKey = "Look.Invert";
    static constexpr float kLeastFieldOfView = 60.0f;
    static constexpr float kMostFieldOfView = 110.0f;
    static constexpr int kLeastSide = 320;
    static constexpr int kMostSide = 16384;
    /// The caps offered, "off" (0) first.
    static const std::vector<int>& frameCaps();

    /// The world's settings; added on first use when the game did not add them at start.
    static DisplaySettings& of(World& world);
    explicit DisplaySettings(World& world);

    /// The choices as saved, bad values replaced by their defaults.
    const DisplayChoices& choices() const { return choices_; }
    /// Reads the saved values again (a store that changed under the game).
    void reload();

    void setWindowMode(WindowMode mode);
    void setResolution(int width, int height);
    void setVSync(bool on);
    void setFrameCap(int framesPerSecond);
    void setFieldOfView(float degrees);
    void setInvertLook(bool on);

    /// Carries every window setting out on the display (at start; nothing without a window).
    void applyWindow();
    /// The sizes to choose from: the display's modes, or common ones without a window.
    std::vector<DisplayMode> resolutions() const;
    /// The size shown as chosen: the saved one, else the window's, else the first offered.
    DisplayMode shownResolution() const;

    void onSceneLoaded(World&, const SceneSettings&) override;
    void onFrame(World&, float) override;

private:
    DisplayControl* display() const;
    /// Field of view and inverted look onto the cameras and the bindings.
    void applyView();

    World& world_;
    LogOnce logged_;
    DisplayChoices choices_;
};

}  // namespace fps
