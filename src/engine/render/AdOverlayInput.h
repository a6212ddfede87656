#pragma once
// While a full-screen ad is up it takes every input: the game and the interface see nothing, the
// mouse is free, and a left click (or Enter, Space, Esc) presses the ad's close button, which does
// nothing until it is enabled.
union SDL_Event;

namespace fps {

class World;

class AdOverlayInput {
public:
    /// A full-screen ad is up.
    static bool taking(World& world);
    /// Handles one event while taking; `scaleX`/`scaleY` turn window points into framebuffer pixels.
    static void handle(World& world, const SDL_Event& e, float scaleX, float scaleY, float width, float height);
};

}  // namespace fps
