#pragma once
// An explosion object (a barrel's, a level's): in its first frame it turns to myrotation, plays one
// of its sounds, pushes every body in reach once and damages every enemy collider in reach once
// (the weapon kit's blast), and it is gone waitTime seconds later.
#include <vector>

#include "engine/audio/SoundChannel.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class explosionForce : public Component {
    FPS_COMPONENT(explosionForce)
public:
    static constexpr int kEnemyLayer = 14;

    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;
    float damage = 150.0f;
    Ref<SoundChannel> myaudio;
    std::vector<ClipRef> explodeSounds;
    Vec3 myrotation{0, 0, 0};

    void onFirstFrame() override;

    /// Colliders the last blast damaged.
    int damagedColliders() const { return damaged_; }

private:
    void playSound();
    int damaged_ = 0;
};

}  // namespace fps
