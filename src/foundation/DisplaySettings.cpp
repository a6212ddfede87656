/*
 * Keeps one checked copy of the display choices and pushes it out along two paths: window mode,
 * size, vsync and frame cap to the DisplayControl, field of view and inverted look through
 * applyView() to the main cameras and the input bindings. reload() fills the copy from the store;
 * a setter writes the store, then the copy, then the target. applyView() also runs on scene load
 * and every frame, while the window path runs only when called.
 */
#include "foundation/DisplaySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/view/Camera.h"
#include "platform/InputBindings.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

constexpr const char* kWhere = "display settings";

bool isFlag(int v) { return v == 0 || v == 1; }

}  // namespace

const std::vector<int>& DisplaySettings::frameCaps() {
    static const std::vector<int> caps{0, 30, 60, 120, 144};
    return caps;
}

DisplaySettings& DisplaySettings::of(World& world) {
    if (auto* s = world.service<DisplaySettings>()) return *s;
    return world.addService(std::make_unique<DisplaySettings>(world));
}

// Construction already reads the store and adjusts live cameras, so the world's store and log must
// be usable by then.
DisplaySettings::DisplaySettings(World& world) : world_(world) { reload(); }

void DisplaySettings::reload() {
    ProgressStore& store = world_.store();
    Log& log = world_.log();
    // Starts from the defaults, not from choices_, so a field of view no longer in the store goes
    // back to 0 instead of keeping its earlier value.
    DisplayChoices c;
    c.windowMode = WindowMode(readSavedInt(
        store, log, logged_, kWindowModeKey, [](int v) { return v >= 0 && v <= 2; },
        "0 (windowed), 1 (borderless full screen) or 2 (full screen)", int(c.windowMode), kWhere));
    auto side = [](int v) { return v >= kLeastSide && v <= kMostSide; };
    const std::string sides = "a size from " + std::to_string(kLeastSide) + " to " + std::to_string(kMostSide);
    // The default 0 lies below kLeastSide, so "no size chosen" cannot be confused with a saved
    // size.
    c.width = readSavedInt(store, log, logged_, kWidthKey, side, sides, 0, kWhere);
    c.height = readSavedInt(store, log, logged_, kHeightKey, side, sides, 0, kWhere);
    // Half a size is no size: both sides or neither.
    if (c.width == 0 || c.height == 0) c.width = c.height = 0;
    c.vsync = readSavedInt(store, log, logged_, kVSyncKey, isFlag, "0 or 1", 1, kWhere) == 1;
    c.frameCap = readSavedInt(
        store, log, logged_, kFrameCapKey,
        [](int v) { return std::find(frameCaps().begin(), frameCaps().end(), v) != frameCaps().end(); },
        "0 (off), 30, 60, 120 or 144", 0, kWhere);
    // Read only when something is stored: 0 lies outside the 60 to 110 range and has to survive as
    // "keep each camera's own angle".
    if (storedType(store, kFieldOfViewKey))
        c.fieldOfView = readSetting(store, log, logged_, kFieldOfViewKey, kLeastFieldOfView, kMostFieldOfView, kWhere);
    c.invertLook = readSavedInt(store, log, logged_, kInvertLookKey, isFlag, "0 or 1", 0, kWhere) == 1;
    choices_ = c;
    // Applies the view half only; reloaded window, vsync and cap values reach the display at the
    // next applyWindow().
    applyView();
}

DisplayControl* DisplaySettings::display() const { return world_.service<DisplayControl>(); }

void DisplaySettings::setWindowMode(WindowMode mode) {
    world_.store().setInt(kWindowModeKey, int(mode));
    choices_.windowMode = mode;
    applyWindow();
}

void DisplaySettings::setResolution(int width, int height) {
    // Each side is clamped on its own, so 200 x 20000 is saved as 320 x 16384 and passes the range
    // check in reload().
    width = std::clamp(width, kLeastSide, kMostSide);
    height = std::clamp(height, kLeastSide, kMostSide);
    world_.store().setInt(kWidthKey, width);
    world_.store().setInt(kHeightKey, height);
    choices_.width = width;
    choices_.height = height;
    applyWindow();
}

void DisplaySettings::setVSync(bool on) {
    world_.store().setInt(kVSyncKey, on ? 1 : 0);
    choices_.vsync = on;
    if (DisplayControl* d = display()) d->setVSync(on);
}

void DisplaySettings::setFrameCap(int framesPerSecond) {
    const auto& caps = frameCaps();
    // A cap outside the list is refused before anything is saved: asking for 75 leaves the
    // previous cap in the store and on the display.
    if (std::find(caps.begin(), caps.end(), framesPerSecond) == caps.end()) {
        logged_.write(world_.log(), LogLevel::Warning,
                      std::string(kWhere) + ": no frame cap of " + std::to_string(framesPerSecond) + " is offered");
        return;
    }
    world_.store().setInt(kFrameCapKey, framesPerSecond);
    choices_.frameCap = framesPerSecond;
    if (DisplayControl* d = display()) d->setFrameCap(framesPerSecond);
}

void DisplaySettings::setFieldOfView(float degrees) {
    // NaN would pass through the clamp below and end up in the store, so non-finite input is
    // dropped first.
    if (!std::isfinite(degrees)) return;
    // Whole degrees within the range: 72.6 becomes 73 and 200 becomes 110. Passing 0 gives 60, so
    // this setter cannot bring back the cameras' own angles.
    degrees = std::clamp(std::round(degrees), kLeastFieldOfView, kMostFieldOfView);
    world_.store().setFloat(kFieldOfViewKey, degrees);
    choices_.fieldOfView = degrees;
    applyView();
}

void DisplaySettings::setInvertLook(bool on) {
    world_.store().setInt(kInvertLookKey, on ? 1 : 0);
    choices_.invertLook = on;
    applyView();
}

// Borderless mode sends no size, and neither does a width of 0 in the other modes.
void DisplaySettings::applyWindow() {
    DisplayControl* d = display();
    if (!d) return;
    const DisplayChoices& c = choices_;
    // Full screen takes its display mode before it goes full screen; a window is sized once it
    // is a window again.
    if (c.windowMode == WindowMode::Fullscreen && c.width > 0) d->setWindowSize(c.width, c.height);
    d->setWindowMode(c.windowMode);
    if (c.windowMode == WindowMode::Windowed && c.width > 0) d->setWindowSize(c.width, c.height);
    d->setVSync(c.vsync);
    d->setFrameCap(c.frameCap);
}

std::vector<DisplayMode> DisplaySettings::resolutions() const {
    if (DisplayControl* d = display()) {
        std::vector<DisplayMode> modes = d->modes();
        if (!modes.empty()) return modes;
    }
    return {{1920, 1080}, {1600, 900}, {1366, 768}, {1280, 720}};
}

DisplayMode DisplaySettings::shownResolution() const {
    // Testing the width is enough, because reload() and setResolution() keep both sides zero or
    // both set.
    if (choices_.width > 0) return {choices_.width, choices_.height};
    if (DisplayControl* d = display()) return d->currentSize();
    return {1280, 720};
}

void DisplaySettings::applyView() {
    if (auto* bindings = world_.service<InputBindings>()) bindings->setInvertLook(choices_.invertLook);
    // Every scene's main camera shows the chosen angle at rest; the game's own zooms scale with it.
    for (Camera* cam : world_.findAllLive<Camera>()) {
        if (!cam->gameObject().compareTag("MainCamera")) continue;
        const float authored = cam->authoredFieldOfView();
        // Worked out from the authored angle, not the current one, so running every frame does not
        // compound: 90 chosen over 60 authored gives 1.5 each time. With no choice, or an authored
        // angle of 0, the scale returns to 1.
        cam->fieldOfViewScale = choices_.fieldOfView > 0.0f && authored > 0.0f ? choices_.fieldOfView / authored : 1.0f;
    }
}

void DisplaySettings::onSceneLoaded(World&, const SceneSettings&) { applyView(); }

// Cameras come and go inside a scene (the dead player's view): each frame's main cameras follow.
void DisplaySettings::onFrame(World&, float) { applyView(); }

}  // namespace fps
