#pragma once
// One running game: the world with its services, content and saved progress, started the way the
// command line asks. main() and the tests both go through it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/World.h"

namespace fps {

struct RuntimeOptions {
    bool headless = false;
    std::string script;
    std::string storePath;  ///< empty: the default location; ":memory:" a throwaway store
    std::optional<std::uint64_t> seed;
    double dt = 1.0 / 60.0;
    std::string dataDir;
    std::string settingsFile;  ///< empty: settings.json of the content folder
    std::string logFile;
    bool autoplay = false;
    double autoplayMinutes = 5.0;
    bool autoplaySquad = false;  ///< team matches from the menu instead of the solo missions
    int autoplayMatches = 0;     ///< stop after this many team matches (0: only the minutes)
    bool dumpStore = false;
    std::string screenshot;
    int frames = 0;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool console = true;

    /// A quiet headless run on a throwaway store with a fixed seed (tests, benchmarks, tools).
    static RuntimeOptions headlessThrowaway(std::uint64_t seed) {
        RuntimeOptions o;
        o.headless = true;
        o.storePath = ":memory:";
        o.console = false;
        o.seed = seed;
        return o;
    }
};

/// Exit statuses of fpsgame.
enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitBadScript = 2, kExitStoreLocked = 3, kExitBadContent = 4 };

class GameRuntime {
public:
    explicit GameRuntime(RuntimeOptions options);
    ~GameRuntime();

    /// Opens the store, loads content and plugs in the services; returns an exit status on failure.
    std::optional<int> start();
    World& world() { return *world_; }
    const RuntimeOptions& options() const { return options_; }

    /// Boots from build index 0 as a player's launch does; false (logged) when the build order is
    /// empty or that scene cannot be read, which leaves nothing to play.
    bool bootFirstScene();
    /// Runs a scenario script file; returns the exit status.
    int runScript(const std::string& path);
    /// Runs headless until the application quits or `frames` frames have passed; kExitBadContent
    /// when there is nothing to boot.
    int runHeadless(int frames);
    /// Boots and lets the autoplay bot play for `minutes` of game time (kExitBadContent as above).
    int runAutoplay(double minutes);
    /// Prints every saved key, type and value, sorted by key.
    int dumpStore();

    static std::string defaultContentDir();
    /// Subscribes the game's rules to the kits' hooks of one world: every world that plays by the
    /// game's rules goes through here (the runtime's own, and those tests and benchmarks make). A
    /// world without it runs the plain kits; a second call for the same world does nothing.
    static void installGameRules(World& world);

private:
    void installServices();

    RuntimeOptions options_;
    std::uint64_t adSeed_ = 0;
    std::unique_ptr<World> world_;
};

}  // namespace fps
