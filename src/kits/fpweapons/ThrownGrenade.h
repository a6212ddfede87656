#pragma once
// A grenade in flight: fuseTime seconds of game time after it came to life it goes off (a Blast,
// plus the explosion template if one is given) and is destroyed.
#include "kits/fpweapons/Blast.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ThrownGrenade : public Component {
    FPS_COMPONENT(ThrownGrenade)
public:
    float fuseTime = 2.5f;
    float radius = 6.0f;
    float power = 600.0f;
    float damage = 200.0f;
    int damageMask = 1 << 14;
    TemplateRef explosionTemplate;
    /// The thrower's id (team matches).
    int throwerID = 0;

    void Explode();
    bool exploded() const { return exploded_; }

    void onCreated() override;

private:
    bool exploded_ = false;
};

}  // namespace fps
