#pragma once
// Told by AiHealth's death step, once, on the dying soldier's object: the soldier's brain stops,
// leaves the crowd and the AI registry here. The health component knows nothing else of it.
namespace fps {

class AiHealth;

class AiDeathListener {
public:
    virtual ~AiDeathListener() = default;
    /// The soldier died; the body stays unless the health component's bodyLifetime says otherwise.
    virtual void onSoldierDied(AiHealth& health) = 0;
};

}  // namespace fps
