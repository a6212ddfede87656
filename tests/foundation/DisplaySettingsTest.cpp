/*
 * Checks that display and look choices are saved, applied and read back through DisplaySettings. A
 * fake window records its calls as text, so tests can compare both what was asked of it and in
 * which order; without it the same settings run with no window at all. One parameterised suite
 * makes valid changes through the setters, another puts unusable values straight into the store
 * before the settings first read them. The remaining tests follow the field of view to the cameras
 * and the inverted look to the input bindings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/view/Camera.h"
#include "foundation/DisplaySettings.h"
#include "platform/InputBindings.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// The window calls as a list of lines, in the order made.
class FakeDisplay : public DisplayControl {
public:
    // Grows until a test clears it, so a test that wants the calls of one change alone must clear
    // it just before.
    std::vector<std::string> calls;
    std::vector<DisplayMode> offered{{1920, 1080}, {1280, 720}};
    std::vector<DisplayMode> modes() const override { return offered; }
    DisplayMode currentSize() const override { return {1280, 720}; }
    // The mode is recorded as its number: 0 windowed, 1 borderless, 2 full screen.
    void setWindowMode(WindowMode m) override { calls.push_back("mode " + std::to_string(int(m))); }
    void setWindowSize(int w, int h) override { calls.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
    void setVSync(bool on) override { calls.push_back(on ? "vsync on" : "vsync off"); }
    void setFrameCap(int fps) override { calls.push_back("cap " + std::to_string(fps)); }
};

// The fake is a member but stays unknown to the world until attach() is called, which lets the
// same fixture cover running without a window.
class Display : public WorldFixture {
protected:
    DisplaySettings& settings() { return DisplaySettings::of(world); }
    void attach() { world.addServiceAlias<DisplayControl>(&fake); }
    FakeDisplay fake;
};

// One valid change: the setter to call, the integer expected under its key, and the window call
// expected last.
struct ChangeCase {
    const char* name;
    std::function<void(DisplaySettings&)> change;
    const char* key;
    int saved;
    const char* call;  ///< the last window call the change makes, or "" for none
};

class EachChange : public Display, public ::testing::WithParamInterface<ChangeCase> {};

// Follows one choice all the way round: setter, store, window, and a second reader of the same
// store.
TEST_P(EachChange, IsSavedAppliedAtOnceAndReadBack) {
    const ChangeCase& c = GetParam();
    attach();
    c.change(settings());
    EXPECT_EQ(world.store().getInt(c.key), c.saved);
    // Turning the look round concerns input and not the window, so that case has no call to
    // compare.
    if (*c.call) {
        ASSERT_FALSE(fake.calls.empty());
        EXPECT_EQ(fake.calls.back(), c.call);
    }
    // A fresh reader (the next start) finds the same choices.
    DisplaySettings again(world);
    // The second reader shares nothing with the first but the store, so equal fields mean that
    // every choice compared here was really written there.
    const DisplayChoices& a = again.choices();
    const DisplayChoices& b = settings().choices();
    EXPECT_EQ(a.windowMode, b.windowMode);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.vsync, b.vsync);
    EXPECT_EQ(a.frameCap, b.frameCap);
    EXPECT_EQ(a.invertLook, b.invertLook);
    EXPECT_FALSE(loggedContaining("saved"));
}

// A mode or size change sends the whole set of window calls, which ends with the frame cap, hence
// "cap 0" while no cap is chosen. Changing vsync ends with its own call, so "vsync off" is last
// there.
INSTANTIATE_TEST_SUITE_P(
    Settings, EachChange,
    ::testing::Values(
        ChangeCase{"Borderless", [](DisplaySettings& s) { s.setWindowMode(WindowMode::Borderless); },
                   DisplaySettings::kWindowModeKey, 1, "cap 0"},
        ChangeCase{"Resolution", [](DisplaySettings& s) { s.setResolution(1920, 1080); }, DisplaySettings::kWidthKey,
                   1920, "cap 0"},
        ChangeCase{"VSyncOff", [](DisplaySettings& s) { s.setVSync(false); }, DisplaySettings::kVSyncKey, 0, "vsync off"},
        ChangeCase{"Cap144", [](DisplaySettings& s) { s.setFrameCap(144); }, DisplaySettings::kFrameCapKey, 144, "cap 144"},
        ChangeCase{"Invert", [](DisplaySettings& s) { s.setInvertLook(true); }, DisplaySettings::kInvertLookKey, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Going windowed is the reverse of going full screen: the mode changes first and the size follows.
// Borderless sends no size at all, even with 1920x1080 chosen.
TEST_F(Display, TheWindowGetsItsModeAndSizeInTheOrderEachModeNeeds) {
    attach();
    settings().setResolution(1920, 1080);
    // Drops the calls made by setResolution(), so that the exact comparison below sees the mode
    // change alone.
    fake.calls.clear();
    settings().setWindowMode(WindowMode::Fullscreen);
    // Full screen takes the display mode before it goes full screen.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"size 1920x1080", "mode 2", "vsync on", "cap 0"}));
    fake.calls.clear();
    settings().setWindowMode(WindowMode::Windowed);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"mode 0", "size 1920x1080", "vsync on", "cap 0"}));
    fake.calls.clear();
    settings().setWindowMode(WindowMode::Borderless);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"mode 1", "vsync on", "cap 0"})) << "borderless takes the desktop's size";
}

// attach() is not called here, so the setters must cope with having no window and still write to
// the store.
TEST_F(Display, WithoutAWindowTheChoicesAreStoredAndReadBack) {
    settings().setWindowMode(WindowMode::Fullscreen);
    settings().setFrameCap(60);
    EXPECT_EQ(world.store().getInt(DisplaySettings::kWindowModeKey), 2);
    EXPECT_EQ(DisplaySettings(world).choices().frameCap, 60);
    EXPECT_FALSE(settings().resolutions().empty()) << "common sizes stand in for the display's";
}

// A refused cap leaves no trace but the log line: no key in the store and no call to the window.
// The empty call list also shows that creating the settings sends nothing by itself.
TEST_F(Display, AFrameCapNotOfferedIsRefusedAndNothingSaved) {
    attach();
    settings().setFrameCap(75);
    EXPECT_FALSE(world.store().hasKey(DisplaySettings::kFrameCapKey));
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(loggedContaining("no frame cap of 75"));
}

// One unusable saved value: how it gets into the store, the key the warning must name, and a check
// of the choice used in its place.
struct BadCase {
    const char* name;
    std::function<void(ProgressStore&)> save;
    const char* key;
    std::function<bool(const DisplayChoices&)> isDefault;
};

class BadSavedValue : public Display, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSavedValue, IsLoggedOnceTheDefaultUsedAndTheSavedValueKept) {
    const BadCase& c = GetParam();
    // Written straight to the store, past the setters that would refuse it, and before settings()
    // is first called, so that the first read already meets it.
    c.save(world.store());
    // A copy of the whole store, taken to prove later that reading neither repairs, removes nor
    // adds an entry.
    const auto before = world.store().entries();
    settings();
    // Reads the same bad value again, which must not produce a second warning.
    settings().reload();
    EXPECT_TRUE(c.isDefault(settings().choices()));
    int warnings = 0;
    for (auto& l : world.log().captured())
        warnings += l.level == LogLevel::Warning && l.text.find(c.key) != std::string::npos;
    EXPECT_EQ(warnings, 1) << "logged once, however often it is read";
    const auto after = world.store().entries();
    ASSERT_EQ(after.size(), before.size());
    // Entries are compared by position, so this relies on entries() listing an unchanged store in
    // the same order both times.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].intValue, before[i].intValue);
        EXPECT_EQ(after[i].floatValue, before[i].floatValue);
        EXPECT_EQ(after[i].stringValue, before[i].stringValue);
    }
}

// Values fail either by range or by type. The type counts even when the number would do: 60 is an
// accepted cap as an integer, but saved as a float it falls back to 0. A field of view of 170 is
// read as 110.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSavedValue,
    ::testing::Values(
        BadCase{"ModeOutOfRange", [](ProgressStore& s) { s.setInt("Display.WindowMode", 7); }, "Display.WindowMode",
                [](const DisplayChoices& c) { return c.windowMode == WindowMode::Windowed; }},
        BadCase{"ModeAsText", [](ProgressStore& s) { s.setString("Display.WindowMode", "full"); }, "Display.WindowMode",
                [](const DisplayChoices& c) { return c.windowMode == WindowMode::Windowed; }},
        BadCase{"TinyWidth", [](ProgressStore& s) {
                    // Only the width is bad, yet width and height both come back as 0: the size is
                    // taken as a pair, so half of it is never used with a default for the other
                    // half.
                    s.setInt("Display.Width", 10);
                    s.setInt("Display.Height", 720);
                }, "Display.Width", [](const DisplayChoices& c) { return c.width == 0 && c.height == 0; }},
        BadCase{"VSyncTwo", [](ProgressStore& s) { s.setInt("Display.VSync", 2); }, "Display.VSync",
                [](const DisplayChoices& c) { return c.vsync; }},
        BadCase{"CapNotOffered", [](ProgressStore& s) { s.setInt("Display.FrameCap", 75); }, "Display.FrameCap",
                [](const DisplayChoices& c) { return c.frameCap == 0; }},
        BadCase{"CapAsFloat", [](ProgressStore& s) { s.setFloat("Display.FrameCap", 60.0f); }, "Display.FrameCap",
                [](const DisplayChoices& c) { return c.frameCap == 0; }},
        BadCase{"FieldOfViewTooWide", [](ProgressStore& s) { s.setFloat("View.FieldOfView", 170.0f); },
                "View.FieldOfView", [](const DisplayChoices& c) { return c.fieldOfView == 110.0f; }},
        BadCase{"InvertAsText", [](ProgressStore& s) { s.setString("Look.Invert", "yes"); }, "Look.Invert",
                [](const DisplayChoices& c) { return !c.invertLook; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The field of view reaches every main camera, the zooms the game makes keep their proportion, and
// other cameras keep their own.
TEST_F(Display, TheFieldOfViewIsShownByTheMainCameraAndScalesTheGamesZoom) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [{"class": "Camera", "fieldOfView": 65}]},
        {"name": "Map", "components": [{"class": "Camera", "fieldOfView": 40}]}]})"));
    Camera* eye = world.findObject("/Eye")->getComponent<Camera>();
    Camera* map = world.findObject("/Map")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(eye->shownFieldOfView(), 65.0f) << "unchosen: the camera's own";
    settings().setFieldOfView(90.0f);
    // The chosen angle is checked on the camera after a step, not straight after the setter.
    step();
    EXPECT_FLOAT_EQ(eye->shownFieldOfView(), 90.0f);
    EXPECT_FLOAT_EQ(eye->fieldOfView, 65.0f) << "the game's own value is left to the game";
    EXPECT_FLOAT_EQ(map->shownFieldOfView(), 40.0f);
    eye->fieldOfView = 52.0f;  // the game zooms in to 80% of its view
    // The game's value went from 65 to 52, a factor of 0.8, and 0.8 of the chosen 90 is 72. No
    // step is needed here, because the shown angle follows the camera's own field directly.
    EXPECT_FLOAT_EQ(eye->shownFieldOfView(), 72.0f);
    const Mat4 p = eye->projectionMatrix(16.0f / 9.0f);
    // This matrix element is the vertical scale, 1 / tan(half the angle), so the angle is
    // vertical: tan(36 degrees) is about 0.727, giving about 1.376. It proves that the projection
    // uses the shown 72 and not the camera's own 52.
    EXPECT_NEAR(p[1][1], 1.0f / std::tan(glm::radians(72.0f) / 2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(world.store().getFloat(DisplaySettings::kFieldOfViewKey), 90.0f);
}

// The choice is saved and the settings are created before the scene exists, so the camera must
// pick up 100 although it arrives later with 60 of its own.
TEST_F(Display, TheFieldOfViewReachesTheNextScenesCamera) {
    world.store().setFloat(DisplaySettings::kFieldOfViewKey, 100.0f);
    settings();
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "components": [{"class": "Camera", "fieldOfView": 60}]}]})"));
    step();
    EXPECT_FLOAT_EQ(world.findObject("/Eye")->getComponent<Camera>()->shownFieldOfView(), 100.0f);
}

TEST_F(Display, InvertedLookReachesTheBindings) {
    // The bindings must be registered before settings() is first called, since the first check
    // expects the saved choice to have reached them by then.
    world.addService(std::make_unique<InputBindings>(world.store(), world.log()));
    world.store().setInt(DisplaySettings::kInvertLookKey, 1);
    settings();
    EXPECT_TRUE(world.service<InputBindings>()->invertLook()) << "the saved choice at start";
    // A later change reaches the bindings within the call itself, with no step in between.
    settings().setInvertLook(false);
    EXPECT_FALSE(world.service<InputBindings>()->invertLook());
}

}  // namespace
}  // namespace fps::test
