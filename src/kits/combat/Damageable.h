#pragma once
// Implemented by a health component so that weapons can tell a fighter from a corpse without
// knowing which kit the health belongs to. A dead body's colliders stay in the world as scenery:
// hits on them count no headshots, kills or floating numbers.
namespace fps {

class Damageable {
public:
    virtual ~Damageable() = default;
    /// False once the owner has died: its parts no longer take hits that count.
    virtual bool isAlive() const = 0;
};

}  // namespace fps
