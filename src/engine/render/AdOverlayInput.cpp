/*
 * Turns left clicks and a few keys into a press of the ad overlay's close button, and tells
 * callers whether the overlay is showing and so takes the input.
 */
#include "engine/render/AdOverlayInput.h"

#include <SDL.h>

#include "platform/AdOverlay.h"
#include "platform/World.h"

namespace fps {

bool AdOverlayInput::taking(World& world) {
    auto* ads = world.service<AdOverlay>();
    return ads && ads->showing();
}

void AdOverlayInput::handle(World& world, const SDL_Event& e, float scaleX, float scaleY, float width, float height) {
    auto* ads = world.service<AdOverlay>();
    if (!ads || !ads->showing()) return;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        AdRect close = AdOverlay::closeButtonRect(width, height);
        // A finger is less precise than a pointer: the button takes a margin around it.
        const float slack = close.width * 0.25f;
        // The margin grows the target on all sides: a button 40 wide gets 10 on each, so the
        // target is 60 wide.
        AdRect target{close.x - slack, close.y - slack, close.width + 2 * slack, close.height + 2 * slack};
        if (target.contains(float(e.button.x) * scaleX, float(e.button.y) * scaleY)) ads->pressClose();
        return;
    }
    // Repeats are skipped so that a held key presses close only once.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        SDL_Scancode k = e.key.keysym.scancode;
        if (k == SDL_SCANCODE_ESCAPE || k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_SPACE) ads->pressClose();
    }
}

}  // namespace fps
