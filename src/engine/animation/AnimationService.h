#pragma once
// The animation engine service: owns the clip and controller library and, once per frame after the
// components' onFrame, advances every enabled AnimationController and ClipAnimation on an active
// object (scaled time, or real time for those that ask), which fires their clips' events.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "platform/EngineService.h"
#include "platform/Handle.h"

namespace fps {

class World;
class Component;

/// What the service steps: implemented by the animation components.
class AnimationPlayer {
public:
    virtual ~AnimationPlayer() = default;
    virtual void advanceAnimation(float scaledDt, float realDt) = 0;
};

class AnimationService final : public EngineService {
public:
    /// Files are read from `directory`, or from the world's content folder ("animation/") if empty.
    explicit AnimationService(World& world, std::string directory = {});

    AnimationLibrary& library();

    void onFrame(World& world, float dt) override;

    // ---- used by the animation components ----
    void add(Component& player);
    void remove(Component& player);

private:
    World& world_;
    std::string directory_;
    AnimationLibrary library_;
    std::vector<Ref<Component>> players_;
};

}  // namespace fps
