#pragma once
// The real game content, headless: the "MM" scene loaded into a running game with an in-memory
// store, so the menu is tested through the same screens, bindings and survivors a player meets.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRuntime.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "menu/MMHandler.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/ScriptInput.h"

namespace fps::test {

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() : runtime(options()) {
        EXPECT_FALSE(runtime.start().has_value());
        world().log().enableCapture(true);
        world().random().reseed(7);
    }

    static RuntimeOptions options() { return RuntimeOptions::headlessThrowaway(7); }

    World& world() { return runtime.world(); }
    ProgressStore& store() { return world().store(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(1.0 / 60.0);
    }
    void stepSeconds(double seconds) {
        double end = world().time().realtimeSinceStartup + seconds;
        while (world().time().realtimeSinceStartup + 1e-9 < end) step();
    }

    /// Loads "MM" now (its creation and activation steps run inside) and steps one frame.
    void openMenu() {
        ASSERT_TRUE(world().scenes().loadSceneNow("MM"));
        step();
    }
    /// A first run: the menu once (it seeds the store), then these keys, then the menu again.
    template <class F>
    void openMenuWith(F&& setKeys) {
        openMenu();
        setKeys(store());
        openMenu();
    }

    MMHandler& hub() {
        MMHandler* h = world().findLive<MMHandler>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    MMStats& stats() { return *MMStats::Instance; }
    SceneObject* obj(const std::string& path) {
        SceneObject* o = world().findObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T> T* comp(const std::string& path) {
        SceneObject* o = obj(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& path) {
        SceneObject* o = world().findObject(path);
        return o && o->activeInHierarchy();
    }
    /// A player's click; fails the test when the button could not be used.
    void click(const std::string& path) {
        std::string why;
        Button* b = comp<Button>(path);
        ASSERT_NE(b, nullptr) << path;
        EXPECT_TRUE(b->scriptClick(why)) << path << ": " << why;
    }
    std::string text(const std::string& path) {
        Label* l = comp<Label>(path);
        return l ? l->text : std::string("<no label>");
    }

    // ---- the audio journal ----
    AudioService& audio() { return *world().service<AudioService>(); }
    void mark() {
        audioMark = audio().journalMark();
        logMark = world().log().captured().size();
    }
    int played(const std::string& clip) { return audio().count(clip, audioMark); }
    int appearingCues() { return played("ui_window_appear_1") + played("ui_window_appear_2"); }
    bool loggedSinceMark(const std::string& text) {
        const auto& lines = world().log().captured();
        for (size_t i = logMark; i < lines.size(); ++i)
            if (lines[i].text == text) return true;
        return false;
    }
    int errorsSinceMark() {
        const auto& lines = world().log().captured();
        int n = 0;
        for (size_t i = logMark; i < lines.size(); ++i) n += lines[i].level == LogLevel::Error;
        return n;
    }

    static constexpr const char* kScreens = "/Menu/Screens/";
    static std::string screenPath(int index) {
        static const char* names[] = {"Home", "ModeSelection", "LevelSelection", "Settings", "Weapons",
                                      "Profile", "FreeCoins", "TeamEnvironment", "Lobby", "Leaderboards"};
        return std::string(kScreens) + names[index];
    }

    GameRuntime runtime;
    size_t audioMark = 0;
    size_t logMark = 0;
};

}  // namespace fps::test
