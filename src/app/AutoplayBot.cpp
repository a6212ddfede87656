#include "app/AutoplayBot.h"

#include <ostream>

#include "engine/ui/Button.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

AutoplayBot::AutoplayBot(World& world, std::ostream& out)
    : world_(world), out_(out), preferred_{"YesBtn", "ContinueBtn"} {}

bool AutoplayBot::pressSomething() {
    for (const std::string& name : preferred_)
        for (Button* b : world_.findAllLive<Button>()) {
            if (b->gameObject().name() != name) continue;
            std::string why;
            if (b->scriptClick(why)) {
                out_ << "autoplay: pressed " << b->gameObject().path() << "\n";
                return true;
            }
        }
    return false;
}

int AutoplayBot::run(double minutes, double frameDt) {
    const double end = minutes * 60.0;
    // A pause between presses, as a player reads the screen first.
    double nextPress = 1.0;
    while (world_.time().time < end && !world_.app().quitRequested()) {
        world_.step(frameDt);
        const std::string& scene = world_.scenes().activeSceneName();
        if (scene != lastScene_) {
            out_ << "autoplay: scene " << scene << " at " << formatNumber(float(world_.time().time)) << " s\n";
            lastScene_ = scene;
            nextPress = world_.time().realtimeSinceStartup + 1.0;
        }
        if (world_.time().realtimeSinceStartup >= nextPress) {
            if (pressSomething()) nextPress = world_.time().realtimeSinceStartup + 1.0;
            else nextPress = world_.time().realtimeSinceStartup + 0.25;
        }
        // With time stopped by a screen nothing advances game time; real time bounds the run too.
        if (world_.time().realtimeSinceStartup > end * 4 + 60) break;
    }
    out_ << "autoplay: finished in scene " << world_.scenes().activeSceneName() << " after "
         << formatNumber(float(world_.time().time)) << " s of game time\n";
    return 0;
}

}  // namespace fps
