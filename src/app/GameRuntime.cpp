#include "app/GameRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AutoplayBot.h"
#include "app/MissionScriptCommands.h"
#include "app/ScenarioScript.h"
#include "engine/animation/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/content/ContentAssets.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiService.h"
#include "foundation/DisplaySettings.h"
#include "kits/ads/Registration.h"
#include "kits/leaderboard/Registration.h"
#include "engine/store/SqliteProgressStore.h"
#include "engine/render/ScenarioScreenshots.h"
#include "kits/ai/AiService.h"
#include "kits/combat/NoiseService.h"
#include "mission/Registration.h"
#include "teammatch/Registration.h"
#include "platform/Application.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/InputBindings.h"
#include "platform/TouchInput.h"
#include "platform/TextEscape.h"

namespace fps {

GameRuntime::GameRuntime(RuntimeOptions options) : options_(std::move(options)), world_(std::make_unique<World>()) {}
GameRuntime::~GameRuntime() = default;

std::string GameRuntime::defaultContentDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* env = std::getenv("FPS_CONTENT_DIR"); env && *env) return env;
    // Next to the executable first (an installed game), then the source tree it was built from.
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a system lacking this link
    // simply ends up with the path fixed at build time.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        // Looks for the build order itself, so an unrelated folder that happens to be called
        // content is not picked.
        if (std::filesystem::exists(beside / "scenes" / "build.json")) return beside.string();
    }
    return FPS_CONTENT_DIR;
}

std::optional<int> GameRuntime::start() {
    World& w = *world_;
    w.log().enableConsole(options_.console);
    w.log().enableCapture(true);
    if (!options_.logFile.empty()) w.log().openFile(options_.logFile);

    std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
    w.random().reseed(seed);

    registerAllComponents();
    installGameRules(w);

    std::string content = options_.dataDir.empty() ? defaultContentDir() : options_.dataDir;
    if (!w.scenes().setContentDir(content)) return kExitBadContent;
    w.setAssets(ContentAssets::forContentDir(content, w.log(), w.scenes()));

    // Saved progress: a second running game is refused, never shared.
    std::string storePath = options_.storePath.empty() ? defaultProgressStorePath() : options_.storePath;
    auto opened = SqliteProgressStore::open(storePath, w.log());
    if (!opened) {
        // open() has logged it; without a console the user would not see why we stop.
        if (!options_.console) std::cerr << "fpsgame: " << opened.message << "\n";
        using Failure = SqliteProgressStore::OpenFailure;
        return opened.failure == Failure::InUse || opened.failure == Failure::Refused ? kExitStoreLocked : kExitFailed;
    }
    w.setStore(std::shared_ptr<ProgressStore>(std::move(opened.store)));

    auto app = std::make_shared<Application>(w.log());
    app->launchBrowser = !options_.headless;
    app->settings().load(options_.settingsFile.empty() ? content + "/settings.json" : options_.settingsFile, w.log());
    app->internetReachable = app->settings().flag("internetReachable", app->internetReachable);
    w.setApplication(app);
    adSeed_ = seed;
    if (!options_.dumpStore) installServices();
    return std::nullopt;
}

void GameRuntime::installGameRules(World& world) {
    // Each library with rules inside the kits' steps adds its own installRules here.
    mission::installRules(world);
    teammatch::installRules(world);
}

void GameRuntime::installServices() {
    World& w = *world_;
    w.addService(std::make_unique<TouchInput>(w.time()));
    w.addService(std::make_unique<InputBindings>(w.store(), w.log()));
    w.addService(std::make_unique<DisplaySettings>(w));
    w.addService(std::make_unique<UiService>());
    w.addService(std::make_unique<Strings>(w.log())).load(w.scenes().contentDir() + "/strings");
    w.addService(std::make_unique<PhysicsWorld>(
        w, LayerMatrix::load(w.scenes().contentDir() + "/physics/layers.json", w.log())));
    w.addService(std::make_unique<NavigationService>(w));
    // The soldiers think after the crowd has moved them; both boards exist before any step runs.
    w.addService(std::make_unique<AiService>(w));
    NoiseService::of(w);
    w.addService(std::make_unique<AnimationService>(w));
    AudioOutput output = options_.headless ? AudioOutput::Silent : AudioOutput::System;
    w.addService(std::make_unique<AudioService>(w, AudioDevice::open(output, w.log())));
    // The stand-in networks draw from their own generators, so an ad loading or not leaves the
    // world's random sequence alone.
    // Headless there is no close button to press: an ad ends by itself after its length.
    kits::ads::installServices(w, adSeed_, options_.headless);
    kits::leaderboard::installService(w, adSeed_);
}

bool GameRuntime::bootFirstScene() {
    World& w = *world_;
    if (w.scenes().buildOrder().empty()) {
        w.log().error("the build order is empty: nothing to boot");
        return false;
    }
    const std::string& first = w.scenes().buildOrder().front();
    if (w.scenes().loadSceneNow(first)) return true;
    // The reader has said what is wrong and where; without a first scene the game has nothing to run.
    w.log().error("cannot boot: the first scene of the build order, '" + first + "', cannot be loaded");
    return false;
}

// An unreadable file and a script that does not parse both return status 2. The parse error also
// prints a zero tally to standard output, and no scene has been booted by then.
int GameRuntime::runScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "fpsgame: cannot read script " << path << "\n";
        return kExitBadScript;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    addMissionScriptCommands();
    ScenarioScript script;
    std::string error;
    if (!script.parse(ss.str(), error)) {
        std::cout << "ERROR " << path << ": " << error << "\n0 passed, 0 failed\n";
        return kExitBadScript;
    }
    ScenarioRunner runner(*world_, std::cout, options_.dt);
    // The hooks capture a raw pointer to the service. That holds because the world owns it and
    // outlives the local runner.
    if (auto* audio = world_->service<AudioService>()) {
        runner.hooks.playedCount = [audio](const std::string& clip, size_t since) { return audio->count(clip, since); };
        runner.hooks.journalSize = [audio] { return audio->journalMark(); };
        runner.hooks.audioField = [audio](const std::string& field) -> std::optional<Value> {
            if (field == "listenerEnabled") return Value(audio->listenerEnabled());
            return std::nullopt;
        };
        // Returns false for an unknown field or a value that is not a bool, leaving the listener
        // untouched.
        runner.hooks.setAudioField = [audio](const std::string& field, const Value& v) {
            const bool* b = v.as<bool>();
            if (field != "listenerEnabled" || !b) return false;
            audio->setListenerEnabled(*b);
            return true;
        };
    }
    runner.hooks.screenshot = ScenarioScreenshots::hook(*world_, options_.windowWidth, options_.windowHeight);
    // A script reports its own expectations; one about broken content can still run and pass.
    return runner.run(script, [this] { bootFirstScene(); });
}

int GameRuntime::runHeadless(int frames) {
    if (!bootFirstScene()) return kExitBadContent;
    // With frames at 3 the world steps at most three times; at 0 or below only a quit request ends
    // the loop. The request is checked after the step, so at least one frame runs.
    for (int i = 0; frames <= 0 || i < frames; ++i) {
        world_->step(options_.dt);
        if (world_->app().quitRequested()) break;
    }
    return kExitOk;
}

int GameRuntime::runAutoplay(double minutes) {
    if (!bootFirstScene()) return kExitBadContent;
    AutoplayBot bot(*world_, std::cout, options_.autoplaySquad ? AutoplayMode::Squad : AutoplayMode::Solo);
    return bot.run(minutes, options_.dt, options_.autoplayMatches);
}

int GameRuntime::dumpStore() {
    // Keys and texts are escaped as in the store's log lines: a tab or a newline in one must not
    // make a column or a line of its own, nor an escape sequence reach the terminal.
    for (const StoredEntry& e : world_->store().entries()) {
        const std::string key = escapeControls(e.key);
        switch (e.type) {
            case StoredType::Int: std::cout << key << "\tint\t" << e.intValue << "\n"; break;
            case StoredType::Float: std::cout << key << "\tfloat\t" << formatNumber(float(e.floatValue)) << "\n"; break;
            case StoredType::String: std::cout << key << "\tstring\t" << escapeControls(e.stringValue) << "\n"; break;
        }
    }
    return kExitOk;
}

}  // namespace fps
