#pragma once
// The player's weapons fire only while the HUD shows its fire button: a hidden button (the
// training's steps without fire, a set charge at the demolition's end) means the "Fire" input,
// mouse and pad included, does nothing.
#include <vector>

#include "platform/HookList.h"

namespace fps {

class World;

struct FireGate {
    /// Subscribes the gate to the world's weapon kit; `keep` holds the subscription.
    static void install(World& world, std::vector<HookConnection>& keep);
    /// False while the live HUD has a fire button and it is switched off.
    static bool fireShown();
};

}  // namespace fps
