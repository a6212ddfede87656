#pragma once
// The game's rules on the remote bomb of the weapon kit: setting a bomb with a message hides the fire
// button and shows the message; the bang of such a bomb breaks the level's target (ExplodeObjMesh on
// the object tagged "LevelHandler"); the first reload after it ends a demolition level (the weapon in
// hand comes back, the target's hook runs again, the controls go and the complete screen follows 8 s
// later).
#include <vector>

#include "platform/HookList.h"
#include "platform/Math.h"

namespace fps {

class RemoteBomb;
class World;

class DemolitionEnd {
public:
    /// Subscribes the rules to the world's bomb hooks; `keep` holds the subscriptions.
    static void install(World& world, std::vector<HookConnection>& keep);
    static void onBombSet(RemoteBomb& bomb);
    static void onDetonated(RemoteBomb& bomb, const Vec3& at);
    static void onFirstReloadAfterDetonation(RemoteBomb& bomb);

private:
    static void explodeTarget(World& world);
};

}  // namespace fps
