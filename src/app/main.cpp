// fpsgame: opens a window and plays from the boot scene, or runs headless (a scenario script, or the
// autoplay bot). See README.md for the options.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/GameRuntime.h"
#include "app/WindowRunner.h"
#include "engine/render/ScenarioScreenshots.h"

// Headless runs draw their last frame offscreen for --screenshot (window runs write their own).
static int withScreenshot(fps::GameRuntime& game, int status) {
    const std::string& path = game.options().screenshot;
    if (path.empty()) return status;
    std::string why;
    auto shoot = fps::ScenarioScreenshots::hook(game.world(), game.options().windowWidth, game.options().windowHeight);
    if (!shoot(path, why)) {
        std::cerr << "fpsgame: screenshot failed: " << why << "\n";
        return status == fps::kExitOk ? fps::kExitFailed : status;
    }
    return status;
}

int main(int argc, char** argv) {
    fps::RuntimeOptions o;
    CLI::App cli{"fpsgame: a single-player first-person shooter"};
    cli.set_version_flag("--version", std::string("fpsgame ") + FPS_VERSION);
    cli.add_flag("--headless", o.headless, "No window and no audio device");
    cli.add_option("--script", o.script, "Run a scenario script (with --headless)")->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", o.autoplay, "A built-in bot plays through the game (with --headless)");
    cli.add_option("--minutes", o.autoplayMinutes, "How long autoplay plays, in game minutes")->check(CLI::PositiveNumber);
    cli.add_option("--store", o.storePath, "Saved-progress database (:memory: for a throwaway one)");
    std::uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed for all randomness (default: from the clock)");
    cli.add_option("--dt", o.dt, "Fixed frame time of headless runs, in seconds")->check(CLI::Range(0.0001, 0.3333));
    cli.add_option("--data", o.dataDir, "Content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--log-file", o.logFile, "Also write the log to this file");
    cli.add_flag("--dump-store", o.dumpStore, "Print every saved key, type and value, then exit");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    cli.add_option("--frames", o.frames, "Frames to run before exiting (0: until quit)")->check(CLI::NonNegativeNumber);
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 1280x720)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) o.seed = seed;
    if (!window.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 160 || h < 120 || w > 16384 || h > 16384) {
            std::cerr << "fpsgame: --window takes WxH, for example 1280x720\n";
            return fps::kExitBadScript;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!o.script.empty() && !o.headless) {
        std::cerr << "fpsgame: --script runs headless; add --headless\n";
        return fps::kExitBadScript;
    }
    o.console = !o.dumpStore;

    fps::GameRuntime game(o);
    if (auto failed = game.start()) return *failed;
    if (o.dumpStore) return game.dumpStore();
    if (!o.script.empty()) return withScreenshot(game, game.runScript(o.script));
    if (o.autoplay) return game.runAutoplay(o.autoplayMinutes);
    if (o.headless) return withScreenshot(game, game.runHeadless(o.frames));
    // The window front end plugs in here.
    return fps::WindowRunner(game).run();
}
