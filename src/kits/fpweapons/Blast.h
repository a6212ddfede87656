#pragma once
// The explosion the bomb and the grenade share: every collider within the radius is pushed (if it
// has a body) with an explosion force lifted by upwardsModifier, and each collider of a live
// fighter on the damaged layers gets "Damage" sent upwards (so a soldier with two parts in reach is
// hurt twice, as with the level's barrels). The blast is posted as a noise. Each damaged collider
// runs the world's BlastHooks first, with the blast's source id (the thrower), so the game can
// credit the thrower before the damage lands.
#include <functional>

#include "platform/EngineService.h"
#include "platform/HookList.h"
#include "platform/Math.h"

namespace fps {

class World;
class SceneObject;
class Collider;

/// The game's additions to the blasts of one world; subscribers run in the order they subscribed.
class BlastHooks : public EngineService {
public:
    /// The world's set, made by the first call (the kit itself only looks it up, never makes it).
    static BlastHooks& of(World& world);

    /// Each collider of a live fighter a blast is about to damage, with the blast's source id.
    HookList<Collider&, int> onDamage;
};

/// Told of each collider the blast damages, just before its "Damage" goes out.
using BlastDamageCallback = std::function<void(Collider&)>;

struct BlastSettings {
    float radius = 6.0f;
    float power = 600.0f;
    float damage = 200.0f;
    /// Layers whose colliders take damage (bit n for layer n).
    int damageMask = 1 << 14;
    float upwardsModifier = 3.0f;
    /// How far the bang is heard.
    float noiseRadius = 60.0f;
};

/// Returns how many colliders were damaged.
int applyBlast(World& world, const Vec3& center, const BlastSettings& settings, SceneObject* source, int sourceId,
               const BlastDamageCallback& onDamage = {});

}  // namespace fps
