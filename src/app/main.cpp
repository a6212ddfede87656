// fpsgame: opens a window and plays from the boot scene, or runs headless (a scenario script, or the
// autoplay bot). See README.md for the options.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/GameRuntime.h"
#include "app/WindowRunner.h"
#include "engine/render/ScenarioScreenshots.h"

// Headless runs draw their last frame offscreen for --screenshot (window runs write their own).
static int withScreenshot(fps::GameRuntime& game, int status) {
    // The run's own failure wins: a failed screenshot turns only a kExitOk status into
    // kExitFailed, so a script's result is never hidden by it.
    const std::string& path = game.options().screenshot;
    if (path.empty()) return status;
    std::string why;
    // The hook is made only once a path is known to be given, after the run has ended, so it draws
    // the world as the last frame left it.
    auto shoot = fps::ScenarioScreenshots::hook(game.world(), game.options().windowWidth, game.options().windowHeight);
    if (!shoot(path, why)) {
        std::cerr << "fpsgame: screenshot failed: " << why << "\n";
        return status == fps::kExitOk ? fps::kExitFailed : status;
    }
    return status;
}

// CLI11 on its own takes "nan" for a number, wraps "-1" into an unsigned seed, and lets range checks
// through NaN; these read the whole text as one plain decimal number or refuse it.
template <typename T>
static std::optional<T> wholeNumber(const std::string& text, T lo, T hi) {
    // from_chars skips no leading spaces and takes no plus sign, and for an unsigned T it refuses
    // a minus. It stops at the first character that does not fit, so "12a" leaves end short of the
    // text's end and is refused; a number too big for T comes back as an error in ec.
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return std::nullopt;
    return value;
}

// Accepts exponents, so "1e3" gives 1000. from_chars itself reads "nan" and "inf" as numbers,
// which is why the result must also pass isfinite.
static std::optional<double> finiteNumber(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Builds a check for CLI11, which takes an empty string as acceptance and other text as the error
// to show. The lambda copies lo, hi and the wording because it runs during parsing, long after
// this function has returned. Both ends of the range are allowed.
static CLI::Validator numberIn(double lo, double hi, const char* unit) {
    std::string wanted = fmt::format("a number of {} from {} to {}", unit, lo, hi);
    return CLI::Validator(
        [=](std::string& text) {
            auto value = finiteNumber(text);
            return value && *value >= lo && *value <= hi ? std::string() : fmt::format("'{}' is not {}", text, wanted);
        },
        "", "");
}

// Same contract as numberIn, but 0 itself is refused and there is no upper limit beyond being
// finite.
static CLI::Validator positiveNumber(const char* unit) {
    return CLI::Validator(
        [=](std::string& text) {
            auto value = finiteNumber(text);
            return value && *value > 0 ? std::string() : fmt::format("'{}' is not a number of {} above 0", text, unit);
        },
        "", "");
}

// The limits are of type T, so a 64-bit seed is compared exactly and not through a double. The
// parsed number is dropped here: this only accepts or refuses the text, and CLI11 converts it
// afterwards.
template <typename T>
static CLI::Validator wholeNumberIn(T lo, T hi) {
    return CLI::Validator(
        [=](std::string& text) {
            return wholeNumber<T>(text, lo, hi) ? std::string()
                                                : fmt::format("'{}' is not a whole number from {} to {}", text, lo, hi);
        },
        "", "");
}

/// "1280x720" exactly: digits, a lower-case x, digits.
static std::optional<std::pair<int, int>> windowSize(const std::string& text) {
    // Splits at the first x: "1280x720" gives 1280 and 720. With "1280x720x2" the second half is
    // "720x2", which wholeNumber refuses, and an empty half is refused too.
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = wholeNumber<int>(text.substr(0, x), 160, 16384);
    auto h = wholeNumber<int>(text.substr(x + 1), 120, 16384);
    if (!w || !h) return std::nullopt;
    return std::pair(*w, *h);
}

int main(int argc, char** argv) {
    fps::RuntimeOptions o;
    CLI::App cli{"fpsgame: a single-player first-person shooter"};
    cli.set_version_flag("--version", std::string("fpsgame ") + FPS_VERSION);
    cli.add_flag("--headless", o.headless, "No window and no audio device");
    cli.add_option("--script", o.script, "Run a scenario script (with --headless)")->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", o.autoplay, "A built-in bot plays through the game (with --headless)");
    auto* minutesOpt = cli.add_option("--minutes", o.autoplayMinutes,
                                      "How long autoplay plays, in game minutes (default 5; with --matches, "
                                      "12 a match)")
                           ->check(positiveNumber("minutes"));
    std::string autoplayMode = "solo";
    cli.add_option("--autoplay-mode", autoplayMode, "What autoplay plays: solo (the missions) or squad (team matches)")
        ->check(CLI::IsMember({"solo", "squad"}));
    cli.add_option("--matches", o.autoplayMatches, "Squad autoplay stops after this many team matches (0: no limit)")
        ->check(wholeNumberIn<int>(0, 1000000));
    // An empty path would quietly mean the default store: the player's real progress.
    cli.add_option("--store", o.storePath, "Saved-progress database (:memory: for a throwaway one)")
        ->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? std::string("an empty path names no file") : std::string(); },
            "", ""));
    std::uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed for all randomness (default: from the clock)")
                        ->check(wholeNumberIn<std::uint64_t>(0, UINT64_MAX));
    cli.add_option("--dt", o.dt, "Fixed frame time of headless runs, in seconds")
        ->check(numberIn(0.0001, 0.3333, "seconds"));
    cli.add_option("--data", o.dataDir, "Content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--settings", o.settingsFile, "Settings file (links, ad units; default: content/settings.json)");
    cli.add_option("--log-file", o.logFile, "Also write the log to this file");
    cli.add_flag("--dump-store", o.dumpStore, "Print every saved key, type and value, then exit");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    cli.add_option("--frames", o.frames, "Frames to run before exiting (0: until quit)")
        ->check(wholeNumberIn<int>(0, INT_MAX));
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 1280x720)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with status 0; every other refusal is a bad argument.
        int status = cli.exit(e);
        return status == 0 ? 0 : fps::kExitBadScript;
    }
    if (*seedOpt) o.seed = seed;
    o.autoplaySquad = autoplayMode == "squad";
    // A match ends within its ten-minute clock and the result's half minute, so asking for matches
    // without a time gives each of them room; the bound still ends a run that stalls.
    if (o.autoplayMatches > 0 && !*minutesOpt) o.autoplayMinutes = 12.0 * o.autoplayMatches;
    if (!window.empty()) {
        auto size = windowSize(window);
        if (!size) {
            std::cerr << "fpsgame: --window: '" << window
                      << "' is not WxH with W from 160 to 16384 and H from 120 to 16384, for example 1280x720\n";
            return fps::kExitBadScript;
        }
        o.windowWidth = size->first;
        o.windowHeight = size->second;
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
