/*
 * Gives store tests a headless runtime whose progress store is replaced by one that counts writes,
 * with helpers to run frames, press buttons and read the log. The constructor starts the runtime
 * and puts the counting store in place before any scene loads. A test then calls openStore, which
 * loads the scene twice: the first load seeds the saved values, the test's own keys go over them,
 * and the second load wakes the shop on the result.
 */
#pragma once
// The real "WeaponSelection" scene, headless, on a store that counts its writes: the store is
// tested through the same template, table, buttons and sound board a player meets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/MemoryProgressStore.h"
#include "platform/SceneManager.h"
#include "weapons/WeaponSelectionHandler.h"

namespace fps::test {

/// Counts every write, so a test can say how many a press made.
class CountingStore : public MemoryProgressStore {
public:
    // The count is not reset when a scene opens, and the keys a test sets add to it. Tests
    // therefore note it just before a press and compare the difference.
    int writes = 0;
    void setInt(const std::string& key, int value) override {
        ++writes;
        MemoryProgressStore::setInt(key, value);
    }
    void setFloat(const std::string& key, float value) override {
        ++writes;
        MemoryProgressStore::setFloat(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        ++writes;
        MemoryProgressStore::setString(key, value);
    }
};

class StoreFixture : public ::testing::Test {
protected:
    static constexpr const char* kStore = "/Canvas/Store";

    StoreFixture() : runtime(RuntimeOptions::headlessThrowaway(7)) {
        EXPECT_FALSE(runtime.start().has_value());
        world().setStore(counting);
        world().log().enableCapture(true);
    }

    World& world() { return runtime.world(); }
    ProgressStore& store() { return world().store(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(1.0 / 60.0);
    }
    // Measures real time, so it also works while a test holds the time scale at 0. The small
    // tolerance avoids an extra frame from rounding.
    void stepSeconds(double seconds) {
        double end = world().time().realtimeSinceStartup + seconds;
        while (world().time().realtimeSinceStartup + 1e-9 < end) step();
    }
    /// Opens the store scene on a seeded store, with `setKeys` applied before the store wakes.
    template <class F>
    void openStore(F&& setKeys) {
        ASSERT_TRUE(world().scenes().loadSceneNow("WeaponSelection"));  // seeds the store
        setKeys(store());
        ASSERT_TRUE(world().scenes().loadSceneNow("WeaponSelection"));
        step();
    }
    void openStore() {
        openStore([](ProgressStore&) {});
    }

    WeaponSelectionHandler& shop() {
        auto* h = world().findLive<WeaponSelectionHandler>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    SceneObject* obj(const std::string& rel) {
        SceneObject* o = world().findObject(std::string(kStore) + rel);
        EXPECT_NE(o, nullptr) << rel;
        return o;
    }
    void click(const std::string& rel) {
        std::string why;
        Button* b = obj(rel)->getComponent<Button>();
        ASSERT_NE(b, nullptr) << rel;
        EXPECT_TRUE(b->scriptClick(why)) << rel << ": " << why;
    }
    std::string coinsText() { return shop().coinsCounter->text; }
    bool logged(const std::string& text) { return world().log().has(text); }
    bool loggedContaining(const std::string& text) { return world().log().hasContaining(text); }
    // Counts captured lines of exactly this level that contain the text, which lets a test show
    // that a warning came once and was not repeated.
    int linesAt(LogLevel level, const std::string& containing) {
        int n = 0;
        for (auto& l : world().log().captured())
            n += l.level == level && l.text.find(containing) != std::string::npos;
        return n;
    }
    AudioService& audio() { return *world().service<AudioService>(); }

    // Declared before the runtime, so it is destroyed after it and outlives the world that writes
    // to it. The fixture keeps its own share so that tests can read the count.
    std::shared_ptr<CountingStore> counting = std::make_shared<CountingStore>();
    GameRuntime runtime;
};

}  // namespace fps::test
