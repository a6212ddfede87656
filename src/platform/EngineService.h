#pragma once
// An engine service (physics, navigation, audio, ...) plugged into the world's frame step.
#include <map>
#include <string>

#include "platform/Value.h"

namespace fps {

class World;
class SceneObject;

/// Per-scene settings from the scene file's "settings" block (navmesh agent size, sky colour, ...).
using SceneSettings = std::map<std::string, Value>;

class EngineService {
public:
    virtual ~EngineService() = default;
    /// Step 2 of the frame: once per fixed step, after every onPhysicsTick.
    virtual void onFixedStep(World&, float /*fixedDt*/) {}
    /// Step 4½: once per frame after the onFrame calls (agents move, animations advance).
    virtual void onFrame(World&, float /*dt*/) {}
    /// A new scene has been built and its hooks have run.
    virtual void onSceneLoaded(World&, const SceneSettings&) {}
    /// An object is about to be freed (deferred destroy or scene unload).
    virtual void onObjectDestroyed(SceneObject&) {}
};

}  // namespace fps
