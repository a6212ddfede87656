// Asynchronous loads against direct switches, slow workers and files that are not files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/SceneFile.h"
#include "support/SceneSwitchCounter.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

// Runs one frame of a sixtieth of a second, for the callbacks in the tables, which get a World but
// not the fixture.
void stepOne(World& w) { w.step(1.0 / 60.0); }

/// Holds the worker reading Slow.json until released (or 5 s pass, which a test then reports).
struct Gate {
    // Guards `open`. `timedOut` is atomic instead, because the worker sets it and the test reads
    // it without the lock.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> timedOut{false};

    // Runs on the worker's thread. The condition is checked before waiting, so a release that came
    // earlier is not missed, and again after each wake-up. The gate never closes again, so later
    // passes go straight through.
    void pass() {
        std::unique_lock lock(mutex);
        if (!opened.wait_for(lock, std::chrono::seconds(5), [this] { return open; })) timedOut = true;
    }
    void release() {
        {
            // Changed under the lock, so that a worker between its check and its wait cannot miss
            // it.
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

class SceneLoadRace : public WorldFixture {
protected:
    SceneLoadRace() {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("fps_load_race_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        // The order sets the build indices, counted from 0: "Three" is index 2, which the
        // ByBuildIndex case loads.
        write("scenes/build.json", R"({"scenes": ["One", "Two", "Three", "Slow"]})");
        // Each scene holds one object with the scene's own name, so looking up /Two or /Three
        // tells which scene arrived.
        for (const char* name : {"One", "Two", "Three", "Slow"})
            write(std::string("scenes/") + name + ".json", std::string(R"({"objects": [{"name": ")") + name + "\"}]}");
        // Setting the folder reads build.json, so the files must have been written before.
        world.scenes().setContentDir(dir.string());
        // The reader keeps its own shared pointer to the gate, as it may be running on a worker's
        // thread. Only a path that ends in the nine characters "Slow.json" stops there; other
        // scenes are read at once.
        world.scenes().setDocumentReader([gate = gate](const std::string& path, std::string& error) {
            if (path.size() >= 9 && path.compare(path.size() - 9, 9, "Slow.json") == 0) gate->pass();
            return readSceneDocument(path, error);
        });
        EXPECT_TRUE(world.scenes().loadSceneNow("One"));
    }
    ~SceneLoadRace() override {
        gate->release();  // a worker still held must finish before the world joins it
        fs::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    /// Steps frames until the load is no longer on its way; frames take a little real time, as
    /// in the window. Returns the progress seen after each frame.
    std::vector<float> stepUntilSettled(const AsyncOperationRef& op) {
        std::vector<float> seen;
        // Keeps a load that never settles from hanging the test. The loop then just ends, so
        // callers must check the state of the operation themselves.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (op->inFlight() && std::chrono::steady_clock::now() < giveUp) {
            step(1);
            // Taken after the frame, so the last value can belong to a load that has already
            // settled.
            seen.push_back(op->progress());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return seen;
    }
    fs::path dir;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

struct DirectSwitch {
    const char* name;
    std::function<void(World&)> run;
};

class DirectSwitches : public SceneLoadRace, public ::testing::WithParamInterface<DirectSwitch> {};

TEST_P(DirectSwitches, DropEveryAsynchronousLoadOnItsWay) {
    // Before the worker has been waited for, and once the load is parsed and two frames from arriving.
    auto& switches = SceneSwitchCounter::addTo(world);
    for (int framesBefore : {0, 1}) {
        SCOPED_TRACE(framesBefore);
        // The first round leaves "Three" active, so "One" is loaded again to give both rounds the
        // same start.
        ASSERT_TRUE(world.scenes().loadSceneNow("One"));
        // Counted from here, so the switch to "One" is left out and only the switch under test is
        // expected.
        const int before = switches.switches;
        world.log().clearCaptured();
        AsyncOperationRef op = world.scenes().loadSceneAsync("Two");
        step(framesBefore);
        GetParam().run(world);
        // More frames than a load needs (four are enough in the tests below), so a "Two" that had
        // not been dropped would have arrived by now.
        step(6);
        EXPECT_EQ(world.scenes().activeSceneName(), "Three");
        EXPECT_NE(world.findObject("/Three"), nullptr);
        EXPECT_EQ(world.findObject("/Two"), nullptr);
        EXPECT_EQ(switches.switches - before, 1);
        EXPECT_TRUE(op->failed());
        EXPECT_FALSE(op->isDone());
        EXPECT_FALSE(world.scenes().loadPending());
        EXPECT_TRUE(logged("scene load 'Two' dropped: 'Three' arrived first"));
    }
}

// A scene asked for with loadScene arrives only when the frame ends, so those two cases step once
// before they return. The other two have switched by the time their call comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectSwitches,
    ::testing::Values(
        DirectSwitch{"Now", [](World& w) { ASSERT_TRUE(w.scenes().loadSceneNow("Three")); }},
        DirectSwitch{"AtTheEndOfTheFrame", [](World& w) {
                         w.scenes().loadScene("Three");
                         stepOne(w);
                     }},
        DirectSwitch{"ByBuildIndex", [](World& w) {
                         w.scenes().loadScene(2);
                         stepOne(w);
                     }},
        DirectSwitch{"FromText", [](World& w) {
                         ASSERT_TRUE(w.scenes().loadSceneFromText("Three", R"({"objects": [{"name": "Three"}]})"));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadRace, ADirectLoadThatFailsLeavesTheLoadOnItsWay) {
    AsyncOperationRef op = world.scenes().loadSceneAsync("Two");
    EXPECT_FALSE(world.scenes().loadSceneNow("Missing"));
    world.scenes().loadScene("Missing");
    // The stray comma makes the file unreadable as JSON. Like the missing scene, it must fail
    // without touching the load of "Two": only a scene that really arrives may drop it.
    write("scenes/Three.json", "{\"objects\": [,]}");
    world.scenes().loadScene("Three");
    step(4);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "Two");
    EXPECT_FALSE(loggedContaining("dropped"));
}

TEST_F(SceneLoadRace, RealTimeFramesNeverWaitForTheWorker) {
    world.scenes().setLoadPacing(SceneManager::LoadPacing::RealTime);
    AsyncOperationRef op = world.scenes().loadSceneAsync("Slow");
    const long start = world.time().frameCount;
    step(10);
    // The gate is still shut, so a frame that waited for the worker would have sat there until the
    // 5 s ran out and set this flag.
    EXPECT_FALSE(gate->timedOut) << "a frame waited for the worker";
    EXPECT_EQ(world.time().frameCount, start + 10);
    EXPECT_TRUE(op->inFlight());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    EXPECT_TRUE(world.scenes().loadPending());

    gate->release();
    std::vector<float> seen = stepUntilSettled(op);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "Slow");
    // A load that is parsed but not yet switched to reports 0.9, and exactly two frames must show
    // it. The comparison is exact, so progress has to return this very float.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0.9f), 2) << "the bar is drawn full before the switch";
}

TEST_F(SceneLoadRace, RealTimeLoadsArriveInTheOrderTheyStarted) {
    world.scenes().setLoadPacing(SceneManager::LoadPacing::RealTime);
    AsyncOperationRef slow = world.scenes().loadSceneAsync("Slow");
    AsyncOperationRef quick = world.scenes().loadSceneAsync("Two");
    // The quick load is parsed long before the slow one, yet it must not overtake it.
    for (int i = 0; i < 20; ++i) {
        // The short sleeps give the worker real time to read "Two", while "Slow" is still held at
        // the gate.
        step(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    EXPECT_TRUE(quick->inFlight());
    gate->release();
    stepUntilSettled(slow);
    // Further frames in which "Two" would take over if it were still on its way.
    step(4);
    EXPECT_TRUE(slow->isDone());
    // A load that arrives drops the ones started after it, just as a direct switch does.
    EXPECT_TRUE(quick->failed());
    EXPECT_EQ(world.scenes().activeSceneName(), "Slow");
    EXPECT_TRUE(logged("scene load 'Two' dropped: 'Slow' arrived first"));
}

TEST_F(SceneLoadRace, CountedFramesWaitForASlowWorkerOnlyUpToTheLimit) {
    // Far below the 5 s of the gate, so the frame's patience ends first and the log line must
    // appear while the worker is still held.
    world.scenes().setParseWaitLimit(0.05);
    AsyncOperationRef op = world.scenes().loadSceneAsync("Slow");
    step(1);
    EXPECT_TRUE(logged("scene load 'Slow' still reading after 0.05 s: frames go on without it"));
    step(3);
    EXPECT_TRUE(op->inFlight());
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    gate->release();
    stepUntilSettled(op);
    // Holds only if the gate was released within its 5 s, so the frames before that cannot have
    // waited long.
    EXPECT_FALSE(gate->timedOut);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "Slow");
}

TEST_F(SceneLoadRace, AWorkerThatThrowsFailsItsLoadWithTheReason) {
    // Takes the place of the gated reader. An exception that leaves a thread's function ends the
    // whole program, so this one has to be caught on the way and turned into a failed load with
    // its text as the reason.
    world.scenes().setDocumentReader([](const std::string&, std::string&) -> std::shared_ptr<SceneDocument> {
        throw std::runtime_error("out of luck");
    });
    AsyncOperationRef op = world.scenes().loadSceneAsync("Two");
    step(4);
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    EXPECT_TRUE(loggedContaining("scene 'Two' could not be loaded: " + (dir / "scenes/Two.json").string() +
                                 ": cannot be read: out of luck"));
}

struct FifoCase {
    const char* name;
    const char* path;  // under the content folder
    std::function<void(World&)> read;
    const char* error;  // what the log says before the path
    const char* after;  // and after the reason
};

class Fifos : public SceneLoadRace, public ::testing::WithParamInterface<FifoCase> {};

TEST_P(Fifos, AreRefusedWithThePathAndTheGameGoesOn) {
    const FifoCase& c = GetParam();
    const fs::path file = dir / c.path;
    // mkfifo fails if the path exists, so the scene file written by the fixture has to go first.
    // The template was never written, and removing a missing file does nothing.
    fs::remove(file);
    // A reader that opened it to wait for a writer would hold the test here for good.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Drops the lines logged during setup, so only the read under test can supply the expected
    // text.
    world.log().clearCaptured();
    c.read(world);
    // For SceneAsync this gives "scene 'Two' could not be loaded: ", then the path, then the
    // reason; the build list case adds " (no build order)" at the end.
    const std::string expected = std::string(c.error) + file.string() + ": cannot be read: not a regular file (a FIFO)" + c.after;
    EXPECT_TRUE(loggedContaining(expected)) << expected;
    EXPECT_EQ(world.scenes().activeSceneName(), "One");
    // Two more frames show that the refused read leaves no load waiting.
    step(2);
    EXPECT_FALSE(world.scenes().loadPending());
}

const auto loadNow = [](World& w) { EXPECT_FALSE(w.scenes().loadSceneNow("Two")); };
const auto loadAsync = [](World& w) {
    AsyncOperationRef op = w.scenes().loadSceneAsync("Two");
    // Four frames, as many as the successful load above gets to arrive, so the failure must be
    // known by then.
    for (int i = 0; i < 4; ++i) stepOne(w);
    EXPECT_TRUE(op->failed());
};
const auto loadAtFrameEnd = [](World& w) {
    w.scenes().loadScene("Two");
    stepOne(w);
};
const auto readTemplate = [](World& w) { EXPECT_FALSE(w.scenes().templateByName("Crate")); };
// Setting the same folder again has the build list read anew, this time from the FIFO.
const auto readBuildList = [](World& w) { EXPECT_FALSE(w.scenes().setContentDir(w.scenes().contentDir())); };

INSTANTIATE_TEST_SUITE_P(
    Cases, Fifos,
    ::testing::Values(FifoCase{"SceneNow", "scenes/Two.json", loadNow, "", ""},
                      FifoCase{"SceneAtFrameEnd", "scenes/Two.json", loadAtFrameEnd, "", ""},
                      FifoCase{"SceneAsync", "scenes/Two.json", loadAsync, "scene 'Two' could not be loaded: ", ""},
                      FifoCase{"Template", "templates/Crate.json", readTemplate, "no template 'Crate': ", ""},
                      FifoCase{"BuildList", "scenes/build.json", readBuildList, "", " (no build order)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
