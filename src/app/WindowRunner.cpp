#include "app/WindowRunner.h"

#include <fmt/format.h>

#include <iostream>

#include "app/GameRuntime.h"
#include "engine/render/WindowSession.h"
#include "foundation/DisplaySettings.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

int WindowRunner::run() {
    World& world = game_.world();
    const RuntimeOptions& o = game_.options();
    WindowSettings settings;
    settings.width = o.windowWidth;
    settings.height = o.windowHeight;
    settings.fullscreen = o.fullscreen;
    // A screenshot run is a tool run: without a display it draws offscreen instead of failing.
    const bool shooting = !o.screenshot.empty();
    if (shooting) settings.offscreen = WindowSettings::Offscreen::WithoutDisplay;
    // Play in real time never holds a frame for a scene being read; a screenshot run counts frames.
    if (!shooting) world.scenes().setLoadPacing(SceneManager::LoadPacing::RealTime);

    WindowSession session(world);
    std::string error;
    if (!session.open(settings, error)) {
        std::cerr << "fpsgame: " << error << "\n";
        return kExitFailed;
    }
    // The player's saved window mode, size, vsync and cap; a screenshot run keeps its own window so
    // the same command always makes the same picture.
    if (!shooting) DisplaySettings::of(world).applyWindow();
    world.setRenderHook([&session](World&) { session.present(); });
    if (!game_.bootFirstScene()) return kExitBadContent;
    session.takeFrameTime();  // loading the boot scene is not the first frame's time

    for (int frame = 0; o.frames <= 0 || frame < o.frames; ++frame) {
        if (!session.pollEvents()) break;
        double realDt = session.takeFrameTime();
        world.step(shooting ? o.dt : realDt);
        if (world.app().quitRequested()) break;
        if (!shooting) session.throttle();
    }
    int status = kExitOk;
    if (shooting) {
        if (session.screenshot(o.screenshot, error)) world.log().info("screenshot written to " + o.screenshot);
        else {
            std::cerr << "fpsgame: screenshot failed: " << error << "\n";
            status = kExitFailed;
        }
    }
    world.setRenderHook(nullptr);
    if (session.framesPresented() > 0)
        world.log().info(fmt::format("window: {} frames, median frame {:.2f} ms, median draw and swap {:.2f} ms",
                                     session.framesPresented(), session.medianFrameMs(), session.medianPresentMs()));
    return status;
}

}  // namespace fps
