/*
 * Gives each test its own world, set up in the constructor before the test body runs, with helpers
 * that advance it, load scenes from text and query the log.
 */
#pragma once
// A world for tests: seeded random, in-memory store, capture log, fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <string>

#include "platform/MemoryProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps::test {

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        world.log().enableCapture(true);
        world.random().reseed(1234);
        world.setStore(std::make_shared<MemoryProgressStore>());
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }
    /// Steps until `seconds` of real time have passed.
    void stepSeconds(double seconds) {
        // The end is measured from the current clock, so calls add up. The 1e-9 slack below
        // absorbs rounding in the summed frame times, which could otherwise cost one extra frame.
        double end = world.time().realtimeSinceStartup + seconds;
        while (world.time().realtimeSinceStartup + 1e-9 < end) world.step(kDt);
    }
    bool loadScene(const std::string& json, const std::string& name = "TestScene") {
        return world.scenes().loadSceneFromText(name, json);
    }
    bool logged(const std::string& text) const { return world.log().has(text); }
    bool loggedContaining(const std::string& text) const { return world.log().hasContaining(text); }
    int errorCount() const {
        int n = 0;
        // The comparison adds 1 for an entry at exactly Error level and 0 for the others.
        for (auto& l : world.log().captured()) n += l.level == LogLevel::Error;
        return n;
    }

    static constexpr double kDt = 1.0 / 60.0;
    World world;
};

}  // namespace fps::test
