/*
 * Shows the display choices held by DisplaySettings and changes them one step at a time. Next and
 * Previous both go through step(), which finds the current choice, hands its neighbour to
 * DisplaySettings, clicks and redraws; the slider goes through SetFieldOfView(). The component
 * keeps no copy of the choices, so refresh() reads them back after each change.
 */
#include "menu/DisplayOptions.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundHandlerScript.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/DisplaySettings.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(DisplayOptions)

namespace {

const char* windowModeName(WindowMode m) {
    switch (m) {
        case WindowMode::Windowed: return "WINDOWED";
        case WindowMode::Borderless: return "BORDERLESS";
        case WindowMode::Fullscreen: return "FULL SCREEN";
    }
    return "?";
}

/// Index `at` moved `by` places round a list of `count`.
int around(int at, int by, int count) { return count <= 0 ? 0 : ((at + by) % count + count) % count; }

}  // namespace

// No data keys: the rows are children named as the settings (<Setting>/Value, FieldOfView/Slider).
void DisplayOptions::reflect(ClassBuilder<DisplayOptions>& c) {
    c.op("Next", &DisplayOptions::Next)
        .op("Previous", &DisplayOptions::Previous)
        .op("SetFieldOfView", &DisplayOptions::SetFieldOfView);
}

// The rows are redrawn here and after this component's own changes; there is no check on each
// frame.
void DisplayOptions::onActivated() { refresh(); }

void DisplayOptions::Next(std::string setting) { step(setting, 1); }
void DisplayOptions::Previous(std::string setting) { step(setting, -1); }

void DisplayOptions::SetFieldOfView(float degrees) {
    DisplaySettings::of(world()).setFieldOfView(degrees);
    // Reads the angle back, so the label and slider show what the settings hold and not the raw
    // argument.
    refresh();
}

void DisplayOptions::step(const std::string& setting, int by) {
    DisplaySettings& s = DisplaySettings::of(world());
    const DisplayChoices& c = s.choices();
    if (setting == "WindowMode") {
        // The 3 must match the modes named in windowModeName(). Going back from index 0 gives ((0
        // - 1) % 3 + 3) % 3 = 2, the last mode; adding the count is needed because % keeps the
        // minus sign.
        s.setWindowMode(WindowMode(around(int(c.windowMode), by, 3)));
    } else if (setting == "Resolution") {
        const std::vector<DisplayMode> sizes = s.resolutions();
        const DisplayMode now = s.shownResolution();
        auto it = std::find(sizes.begin(), sizes.end(), now);
        // A size not offered steps to the first (going on) or the last (going back).
        int at = it == sizes.end() ? (by > 0 ? -1 : 0) : int(it - sizes.begin());
        // With five sizes and a current one not in the list, going on gives around(-1, 1, 5) = 0
        // and going back gives around(0, -1, 5) = 4.
        const DisplayMode next = sizes[size_t(around(at, by, int(sizes.size())))];
        s.setResolution(next.width, next.height);
    } else if (setting == "VSync") {
        // With two states both buttons do the same, so the direction is ignored.
        s.setVSync(!c.vsync);
    } else if (setting == "FrameCap") {
        const auto& caps = DisplaySettings::frameCaps();
        auto it = std::find(caps.begin(), caps.end(), c.frameCap);
        s.setFrameCap(caps[size_t(around(int(it - caps.begin()), by, int(caps.size())))]);
    } else if (setting == "InvertLook") {
        s.setInvertLook(!c.invertLook);
    } else {
        world().log().warning(describe() + ": no setting named " + setting);
        // Leaves before the click sound and the redraw, as nothing was changed.
        return;
    }
    if (SoundHandlerScript* sound = world().findLive<SoundHandlerScript>()) sound->TriggerBtnNormalSFX();
    refresh();
}

void DisplayOptions::setText(const std::string& path, const std::string& text) {
    // A missing row or label is skipped, so a screen may leave out some of the rows.
    if (SceneObject* o = gameObject().find(path))
        if (Label* l = o->getComponent<Label>()) l->text = text;
}

void DisplayOptions::refresh() {
    const DisplaySettings& s = DisplaySettings::of(world());
    const DisplayChoices& c = s.choices();
    const DisplayMode size = s.shownResolution();
    setText("WindowMode/Value", windowModeName(c.windowMode));
    setText("Resolution/Value", std::to_string(size.width) + " x " + std::to_string(size.height));
    setText("VSync/Value", c.vsync ? "ON" : "OFF");
    setText("FrameCap/Value", c.frameCap > 0 ? std::to_string(c.frameCap) + " FPS" : "OFF");
    setText("InvertLook/Value", c.invertLook ? "ON" : "OFF");
    SceneObject* sliderObject = gameObject().find("FieldOfView/Slider");
    Slider* slider = sliderObject ? sliderObject->getComponent<Slider>() : nullptr;
    // Unchosen, the slider shows the main camera's own angle (the mission's 65, the hub's 60).
    float shown = c.fieldOfView;
    // Zero or less means no angle was chosen. The slider's present value is then used, held within
    // the allowed range; without a slider the least angle is shown.
    if (shown <= 0.0f)
        shown = std::clamp(slider ? slider->value() : DisplaySettings::kLeastFieldOfView,
                           DisplaySettings::kLeastFieldOfView, DisplaySettings::kMostFieldOfView);
    // Set without a notice, so that showing an angle nobody chose does not come back through
    // SetFieldOfView() and get stored as a choice.
    if (slider) slider->setValueWithoutNotify(shown);
    // Rounded, not cut: 64.6 shows as 65.
    setText("FieldOfView/Value", std::to_string(int(std::lround(shown))));
}

}  // namespace fps
