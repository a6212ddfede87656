#pragma once
// The desktop rows of a settings screen (the hub's and the pause screen's): window mode,
// resolution, vsync, frame cap and inverted look, each stepped by its < and > buttons, and the
// field of view on a slider. Each change is saved and used at once (DisplaySettings). The rows are
// children named as the settings, each with a Value label; the slider is FieldOfView/Slider.
#include <string>

#include "platform/Component.h"

namespace fps {

class DisplayOptions : public Component {
    FPS_COMPONENT(DisplayOptions)
public:
    void onActivated() override;
    /// Steps a setting ("WindowMode", "Resolution", "VSync", "FrameCap", "InvertLook") on or back.
    void Next(std::string setting);
    void Previous(std::string setting);
    void SetFieldOfView(float degrees);

private:
    void step(const std::string& setting, int by);
    void refresh();
    void setText(const std::string& path, const std::string& text);
};

}  // namespace fps
