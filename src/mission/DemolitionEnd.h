#pragma once
// The game's rules on the remote bomb of the weapon kit: setting a bomb with a message hides the fire
// button and shows the message; the first reload after the bang ends a demolition level (the weapon
// in hand comes back, the target's hook runs, the controls go and the complete screen follows 8 s
// later).
#include <vector>

#include "platform/HookList.h"

namespace fps {

class RemoteBomb;
class World;

class DemolitionEnd {
public:
    /// Subscribes the rules to the world's bomb hooks; `keep` holds the subscriptions.
    static void install(World& world, std::vector<HookConnection>& keep);
    static void onBombSet(RemoteBomb& bomb);
    static void onFirstReloadAfterDetonation(RemoteBomb& bomb);
};

}  // namespace fps
