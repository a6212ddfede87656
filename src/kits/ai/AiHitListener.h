#pragma once
// Told by AiHealth on the soldier's own object each time a hit lowers its health (before the
// game's damage hooks, which may end in the death step): a brain reacts to being shot here. The
// world-wide AiHealthHooks are the game's kill accounting, not perception.
namespace fps {

class AiHealth;

class AiHitListener {
public:
    virtual ~AiHitListener() = default;
    virtual void onSoldierHit(AiHealth& health, float damage) = 0;
};

}  // namespace fps
