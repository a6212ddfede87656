#pragma once
// The explosion the bomb and the grenade share: every collider within the radius is pushed (if it
// has a body) with an explosion force lifted by upwardsModifier, and each collider of a live
// fighter on the damaged layers gets "Damage" sent upwards (so a soldier with two parts in reach is
// hurt twice, as with the level's barrels). The blast is posted as a noise.
#include <functional>

#include "platform/Math.h"

namespace fps {

class World;
class SceneObject;
class Collider;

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
