#pragma once
// An explosive barrel: every shot ray that meets it takes 20 of its health, whatever the gun; at 0
// it bursts once: its explosion appears where it stood and the barrel flies apart in fragments.
// Shots reach it through the weapon kit's barrel hook (install, run with the mission's rules).
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/HookList.h"
#include "platform/Reflection.h"

namespace fps {

class BarrelExplotionHandlerScript : public Component {
    FPS_COMPONENT(BarrelExplotionHandlerScript)
public:
    static constexpr float kDamagePerHit = 20.0f;

    float health = 50.0f;
    TemplateRef explosion;

    void DoDamageExplodeBarrel();
    bool burst() const { return burst_; }

    /// Sends the world's ray hits on "Barrel" colliders to the barrel on the hit object.
    static void install(World& world, std::vector<HookConnection>& keep);

private:
    bool burst_ = false;
};

}  // namespace fps
