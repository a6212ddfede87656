#pragma once
// The scenario command `screenshot PATH`: draws the current world into the open game window when a
// window runs it, otherwise into a hidden offscreen surface opened on the first screenshot (SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise), and writes a PNG.
#include <functional>
#include <string>

namespace fps {

class World;
class GameWindow;
class FrameRenderer;

class ScenarioScreenshots {
public:
    using Hook = std::function<bool(const std::string& path, std::string& why)>;

    /// A hook for ScenarioHooks::screenshot; offscreen pictures are width × height pixels.
    static Hook hook(World& world, int width = 1280, int height = 720);
    /// A window runner lends its window and renderer while it runs; screenshots then show its frame.
    static void attachWindow(GameWindow* window, FrameRenderer* renderer);
    static void detachWindow();
};

}  // namespace fps
